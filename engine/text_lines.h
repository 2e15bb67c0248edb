// How a text becomes lines and lines become text, as the editor's line list does it.
#pragma once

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
}

template <typename OnLine>
void ForEachLine(std::string_view text, OnLine&& onLine) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t start = 0;
  while (start < size) {
    const std::size_t end = text_lines_detail::NextBreak(data, start, size);
    onLine(start, end - start);
    if (end == size) break;
    start = end + (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n' ? 2 : 1);
  }
}

// Every line followed by `eol`, the last one included.
std::string JoinLines(const std::vector<std::string>& lines, std::string_view eol = "\r\n");

}  // namespace tabrosa
