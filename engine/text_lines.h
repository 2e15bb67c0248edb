// How a text becomes lines and lines become text, as the editor's line list does it.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tabrosa {

// Calls onLine(start, length) for every line of `text`, split as SplitLines splits it.
template <typename OnLine>
void ForEachLine(std::string_view text, OnLine&& onLine);

// Splits at CR LF, a lone CR or a lone LF. A line break at the very end starts no further
// line, and an empty text has no lines. The views point into `text`.
std::vector<std::string_view> SplitLines(std::string_view text);

namespace text_lines_detail {
std::size_t NextBreak(const char* data, std::size_t pos, std::size_t size);
// Bit k set when byte k of the 64 at `data` is a CR or an LF.
std::uint64_t BreaksOfBlock(const char* data);
}  // namespace text_lines_detail

template <typename OnLine>
void ForEachLine(std::string_view text, OnLine&& onLine) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t start = 0;
  const auto nextStart = [&](std::size_t end) {
    return end + (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n' ? 2 : 1);
  };
  // Whole blocks of 64 bytes: their line breaks from one mask, lowest first.
  std::size_t block = 0;
  for (; block + 64 <= size; block += 64) {
    for (std::uint64_t breaks = text_lines_detail::BreaksOfBlock(data + block); breaks != 0;
         breaks &= breaks - 1) {
      const std::size_t end = block + static_cast<std::size_t>(std::countr_zero(breaks));
      if (end < start) continue;  // the LF of a CR LF
      onLine(start, end - start);
      start = nextStart(end);
    }
  }
  // The rest, where no break before `block` is left.
  while (start < size) {
    const std::size_t end = text_lines_detail::NextBreak(data, std::max(start, block), size);
    onLine(start, end - start);
    if (end == size) break;
    start = nextStart(end);
  }
}

}  // namespace tabrosa
