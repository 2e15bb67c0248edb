#include "engine/text_lines.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tabrosa {

namespace text_lines_detail {

// Reads all 64 bytes unconditionally, so the caller must have that many left.
std::uint64_t BreaksOfBlock(const char* data) {
  std::uint64_t breaks = 0;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  for (int part = 0; part < 4; ++part) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * part));
    const auto mask = static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr))));
    // Each part yields 16 bits; part 2 lands in bits 32 to 47, matching its byte offsets.
    breaks |= std::uint64_t{mask} << (16 * part);
  }
#else
  for (int k = 0; k < 64; ++k)
    if (data[k] == '\n' || data[k] == '\r') breaks |= std::uint64_t{1} << k;
#endif
  return breaks;
}

}  // namespace text_lines_detail

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  ForEachLine(text, [&](std::size_t start, std::size_t length) {
    // The views point into the caller's text and are valid only as long as it is.
    lines.push_back(text.substr(start, length));
  });
  return lines;
}

}  // namespace tabrosa
