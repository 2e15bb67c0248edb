// A line's code as the pass reads it: the line with string literals and comments removed and
// A to Z lower-cased (every test the pass makes on a code ignores letter case), together with
// its letter pairs and the few characters the pass asks about. Leading spaces are delimiters
// that nothing is searched for, so the pass reads lines without them: most lines are shorter
// by a good part.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "letter_pairs.h"

namespace tabrosa::fast {

struct LineCode {
  enum Char : unsigned { kOpenBrace = 1, kCloseBrace = 2, kSemicolon = 4, kNonSpace = 8 };

  std::string_view text;
  LetterPairs letterPairs = 0;  // the reader's LetterPairBits::Of(text)
  unsigned chars = 0;           // the Char values the code holds

  bool Holds(Char c) const { return (chars & c) != 0; }
  bool IsBlank() const { return !Holds(kNonSpace); }
};

// How far the fast path reads past the end of what it works on, sixteen bytes at a time. This
// is the one rule about it: the reader reads a line only with kReadAhead readable bytes after
// it, and every code it hands out is followed by kReadAhead readable bytes, which searches on
// the code may read (word_search.h). Copies are made with CopyWithReadAhead, which keeps them.
inline constexpr std::size_t kReadAhead = 16;

// Copies `bytes` into `into` with kReadAhead bytes after them; answers the copy.
inline std::string_view CopyWithReadAhead(std::string_view bytes, std::string& into) {
  into.assign(bytes);
  into.append(kReadAhead, '\0');
  return std::string_view(into.data(), bytes.size());
}

// Reads lines into their codes. Nearly every line holds no literal and no brace: such a line
// is lower-cased and summarised in one run over its bytes, sixteen at a time where the
// machine allows. The reader is told how many bytes after each line may be read and copies
// the few lines (at the end of a text) that have fewer than kReadAhead.
class LineCodeReader {
 public:
  enum class Method { kSixteenAtATime, kBytewise };

  // Letter pairs come from `pairBits`, which must outlive the reader.
  explicit LineCodeReader(const LetterPairBits& pairBits, Method method = Method::kSixteenAtATime)
      : pairBits_(pairBits), method_(method) {}

  // The code of `line`, a line without its leading spaces, valid until the next call;
  // `readableAfter` bytes after `line` may be read.
  const LineCode& Read(std::string_view line, std::size_t readableAfter);

 private:
  // Lower-cases and summarises `size` bytes at `in` (followed by kReadAhead readable bytes)
  // into code_. For a raw line it gives up (false) at a quote or a "{" and stops at "//";
  // a stripped line is taken whole.
  template <bool kRawLine>
  bool Summarise(const char* in, std::size_t size);

  const LetterPairBits& pairBits_;
  Method method_;
  LineCode code_;
  std::string lowered_;   // the code's bytes; only grows, so most lines need no allocation
  std::string stripped_;  // a line with literals or braces, stripped
  std::string copied_;    // a line with too few readable bytes after it
};

}  // namespace tabrosa::fast
