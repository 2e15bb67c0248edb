#include "text_lines.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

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

}  // namespace text_lines_detail

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  ForEachLine(text, [&](std::size_t start, std::size_t length) {
    lines.push_back(text.substr(start, length));
  });
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, std::string_view eol) {
  std::size_t total = 0;
  for (const auto& line : lines) total += line.size() + eol.size();
  std::string text;
  text.reserve(total);
  for (const auto& line : lines) {
    text += line;
    text += eol;
  }
  return text;
}

}  // namespace tabrosa
