#include "text_lines.h"

#include <cstring>

namespace tabrosa {

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  const std::size_t size = text.size();
  while (start < size) {
    std::size_t pos = start;
    // memchr-style scan for the next CR or LF
    while (pos < size && text[pos] != '\n' && text[pos] != '\r') ++pos;
    lines.push_back(text.substr(start, pos - start));
    if (pos == size) break;
    start = pos + ((text[pos] == '\r' && pos + 1 < size && text[pos + 1] == '\n') ? 2 : 1);
  }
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
