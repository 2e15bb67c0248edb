// A line without its indentation, as the fast path skips it: the pass asks this twice of
// every line (to read its code, and to write it), so it goes eight bytes at a time. Plain's
// TrimLeadingSpaces states the rule byte by byte, and the differential test holds this to it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tabrosa::fast {

// `line` without its leading spaces: only character 32 is removed, so a tab ends them.
inline std::string_view WithoutLeadingSpaces(std::string_view line) {
  constexpr std::uint64_t kSpaces = 0x2020202020202020;
  std::size_t first = 0;
  // Eight bytes at a time while the line lasts: the first byte that is not a space is the
  // lowest one set in the bytes XOR spaces.
  for (; first + 8 <= line.size(); first += 8) {
    std::uint64_t bytes;
    std::memcpy(&bytes, line.data() + first, 8);
    if (const std::uint64_t others = bytes ^ kSpaces; others != 0) {
      static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
      return line.substr(first + static_cast<std::size_t>(std::countr_zero(others)) / 8);
    }
  }
  while (first < line.size() && line[first] == ' ') ++first;
  return line.substr(first);
}

}  // namespace tabrosa::fast
