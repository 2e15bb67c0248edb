#include "text_lines.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tabrosa {

namespace {

// The high bit of every byte below 14, the range that holds CR and LF. A borrow can also mark
// a byte above a marked one, so every mark is checked against the byte itself.
constexpr std::uint64_t BytesBelow14(std::uint64_t bytes) {
  constexpr std::uint64_t kOnes = ~0ull / 255;
  return (bytes - kOnes * 14) & ~bytes & (kOnes * 128);
}

static_assert(std::endian::native == std::endian::little, "byte marks are read lowest first");

constexpr bool IsBreak(char c) {
  return c == '\n' || c == '\r';
}

}  // namespace

namespace text_lines_detail {

// The position of the next CR or LF at or after pos, or size; eight bytes at a time.
std::size_t NextBreak(const char* data, std::size_t pos, std::size_t size) {
  for (std::uint64_t bytes; pos + 8 <= size; pos += 8) {
    std::memcpy(&bytes, data + pos, 8);
    for (std::uint64_t marks = BytesBelow14(bytes); marks != 0; marks &= marks - 1) {
      const std::size_t at = pos + static_cast<std::size_t>(std::countr_zero(marks) / 8);
      if (IsBreak(data[at])) return at;
    }
  }
  for (; pos < size; ++pos)
    if (IsBreak(data[pos])) return pos;
  return size;
}

std::uint64_t BreaksOfBlock(const char* data) {
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  std::uint64_t breaks = 0;
  for (int part = 0; part < 4; ++part) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * part));
    const auto mask = static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr))));
    breaks |= std::uint64_t{mask} << (16 * part);
  }
  return breaks;
#else
  std::uint64_t breaks = 0;
  for (int k = 0; k < 64; ++k)
    if (IsBreak(data[k])) breaks |= 1ull << k;
  return breaks;
#endif
}

}  // namespace text_lines_detail

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  ForEachLine(text, [&](std::size_t start, std::size_t length) {
    lines.push_back(text.substr(start, length));
  });
  return lines;
}

}  // namespace tabrosa
