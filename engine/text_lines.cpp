#include "text_lines.h"

namespace tabrosa {

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  const std::size_t size = text.size();
  std::size_t start = 0;
  std::size_t nextLf = text.find('\n');  // kept across lines: a text of lone CRs stays linear
  while (start < size) {
    if (nextLf < start) nextLf = text.find('\n', start);
    const std::size_t lf = nextLf == std::string_view::npos ? size : nextLf;
    const std::size_t cr = text.substr(0, lf).find('\r', start);
    if (cr == std::string_view::npos) {
      lines.push_back(text.substr(start, lf - start));
      start = lf + 1;
    } else {
      lines.push_back(text.substr(start, cr - start));
      start = cr + (cr + 1 == lf ? 2 : 1);
    }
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
