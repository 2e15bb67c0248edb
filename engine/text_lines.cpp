#include "text_lines.h"

namespace tabrosa {

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  ForEachLine(text, [&](std::size_t start, std::size_t length) {
    lines.push_back(text.substr(start, length));
  });
  return lines;
}

}  // namespace tabrosa
