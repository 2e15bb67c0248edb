// A line's code as the pass reads it: the line with string literals and comments removed and
// A to Z lower-cased (every test the pass makes on a code ignores letter case), together with
// its letter pairs and the few characters the pass asks about. Leading spaces are delimiters
// that nothing is searched for, so the pass reads lines without them: most lines are shorter
// by a good part.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/fast/letter_pairs.h"
#include "engine/fast/read_ahead.h"

namespace tabrosa::fast {

struct LineCode {
  enum Char : unsigned { kOpenBrace = 1, kCloseBrace = 2, kSemicolon = 4, kNonSpace = 8 };

  std::string_view text;
  LetterPairs letterPairs = 0;  // the reader's LetterPairBits::Of(text)
  unsigned chars = 0;           // the Char values the code holds

  bool Holds(Char c) const { return (chars & c) != 0; }
  bool IsBlank() const { return !Holds(kNonSpace); }
};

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
  [[maybe_unused]] Method method_;  // only machines with sixteen-byte steps have a choice
  LineCode code_;
  std::string lowered_;   // the code's bytes; only grows, so most lines need no allocation
  std::string stripped_;  // a line with literals or braces, stripped
  std::string copied_;    // a line with too few readable bytes after it
};

}  // namespace tabrosa::fast
