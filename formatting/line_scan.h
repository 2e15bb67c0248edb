// Finding line breaks fast in a formatter's result: a deep nesting's lines are mostly spaces,
// so runs of spaces are skipped eight bytes at a time before the break is looked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tabrosa {

// Where the run of spaces that starts `text` ends.
inline std::size_t SpacesAtStart(std::string_view text) {
  constexpr std::uint64_t kEightSpaces = 0x2020202020202020ull;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, text.data() + i, 8);
    if (eight != kEightSpaces) break;
  }
  while (i < text.size() && text[i] == ' ') ++i;
  return i;
}

// Where the first CR or LF of `text` is, or its size.
inline std::size_t LineBreakAt(std::string_view text) {
  const std::size_t spaces = SpacesAtStart(text);
  const std::size_t found = text.find_first_of("\r\n", spaces);
  return found == std::string_view::npos ? text.size() : found;
}

}  // namespace tabrosa
