// The code of a line as the pass reads it: the line without its leading spaces, string
// literals and comments removed, A to Z lower-cased (every test the pass makes on a code ignores
// letter case), with its signature and the few characters the pass asks about.
//
// Nearly every line holds no literal and no brace comment; such a line is lower-cased and
// summarised sixteen bytes at a time. That is why a line handed in, and every code handed
// out, is followed by kLinePadding bytes that may be read (their values never matter).
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "text_signature.h"

namespace tabrosa::fast {

inline constexpr std::size_t kLinePadding = 16;

constexpr std::size_t RoundUpToSixteen(std::size_t n) {
  return (n + 15) & ~std::size_t{15};
}

// Copies `size` bytes sixteen at a time: reads and writes up to RoundUpToSixteen(size), so
// both sides need room for that (a padded line or code has it).
inline void CopyInSixteens(char* out, const char* in, std::size_t size) {
  for (std::size_t k = 0; k < size; k += 16) std::memcpy(out + k, in + k, 16);
}

struct LineCode {
  enum Char : unsigned { kOpenBrace = 1, kCloseBrace = 2, kSemicolon = 4, kNonSpace = 8 };

  std::string_view text;    // followed by kLinePadding readable bytes
  TextSignature signature;  // the reader's PairBits::SignatureOf(text)
  unsigned chars = 0;       // the Char values the code holds
};

class LineCodeReader {
 public:
  enum class Method { kBest, kBytewise };

  // Signatures come from `pairBits`, which must outlive the reader.
  explicit LineCodeReader(const PairBits& pairBits = DefaultPairBits(),
                          Method method = Method::kBest)
      : pairBits_(&pairBits), method_(method) {}

  // The code of `line`, valid until the next call. `readableAfter` bytes after `line` may be
  // read; a line with fewer than kLinePadding is copied first.
  const LineCode& Read(std::string_view line, std::size_t readableAfter = kLinePadding);

 private:
  // Lower-cases and summarises `size` bytes into lowered_. Stops without a result (false)
  // at a quote or a "{" when `plain` asks for a line without them; cuts at "//" then.
  bool Lower(const char* in, std::size_t size, bool plain);

  const PairBits* pairBits_;
  Method method_;
  LineCode code_;
  std::string lowered_;   // only grows, so most lines need no allocation
  std::string stripped_;  // a line with literals or brace comments, stripped and padded
  std::string padded_;    // a line too close to the end of its text, copied and padded
};

}  // namespace tabrosa::fast
