/*
 * Cuts a text into views that point into its own bytes.
 */
#include "commandline/lf_lines.h"

#include <algorithm>

namespace tabrosa::cli {

std::vector<std::string_view> SplitAfterLineFeeds(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    // Without an LF, npos yields to size() - 1: the rest is taken.
    const std::size_t end = std::min(text.find('\n'), text.size() - 1) + 1;
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
  return lines;
}

}  // namespace tabrosa::cli
