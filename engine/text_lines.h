// How a text becomes lines, as an editor's line list holds them: split at CR LF, a lone CR or
// a lone LF; a line break at the very end starts no further line, and an empty text has none.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tabrosa {

// Calls onLine(start, length) for every line of `text`, in order.
template <typename OnLine>
void ForEachLine(std::string_view text, OnLine&& onLine);

// The lines of `text`, viewing it.
std::vector<std::string_view> SplitLines(std::string_view text);

namespace text_lines_detail {
// Bit k set when byte k of the 64 at `data` is a CR or an LF.
std::uint64_t BreaksOfBlock(const char* data);
}  // namespace text_lines_detail

template <typename OnLine>
void ForEachLine(std::string_view text, OnLine&& onLine) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t start = 0;
  const auto lineEnds = [&](std::size_t end) {
    onLine(start, end - start);
    start = end + (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n' ? 2 : 1);
  };
  // Whole blocks of 64 bytes: their line breaks from one mask, lowest first. Lines average a
  // few tens of bytes, so a search per line would cost more than the lines themselves.
  std::size_t block = 0;
  for (; block + 64 <= size; block += 64) {
    for (std::uint64_t breaks = text_lines_detail::BreaksOfBlock(data + block); breaks != 0;
         breaks &= breaks - 1) {
      const std::size_t end = block + static_cast<std::size_t>(std::countr_zero(breaks));
      if (end >= start) lineEnds(end);  // else the LF of a CR LF
    }
  }
  for (std::size_t end = std::max(start, block); end < size; ++end)
    if ((data[end] == '\r' || data[end] == '\n') && end >= start) lineEnds(end);
  if (start < size) onLine(start, size - start);
}

}  // namespace tabrosa
