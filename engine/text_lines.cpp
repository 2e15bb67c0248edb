#include "text_lines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tabrosa {

namespace {

// True when one of the eight bytes is below 14, the range that holds CR and LF.
constexpr bool HasByteBelow14(std::uint64_t bytes) {
  constexpr std::uint64_t kOnes = ~0ull / 255;
  return ((bytes - kOnes * 14) & ~bytes & (kOnes * 128)) != 0;
}

}  // namespace

namespace text_lines_detail {

// The position of the next CR or LF at or after pos, or size; eight bytes at a time.
std::size_t NextBreak(const char* data, std::size_t pos, std::size_t size) {
  for (;;) {
    for (std::uint64_t bytes; pos + 8 <= size; pos += 8) {
      std::memcpy(&bytes, data + pos, 8);
      if (HasByteBelow14(bytes)) break;
    }
    const std::size_t stop = std::min(pos + 8, size);
    for (; pos < stop; ++pos)
      if (data[pos] == '\n' || data[pos] == '\r') return pos;
    if (pos == size) return size;
  }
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
