#include "line_changes.h"

#include "text_lines.h"

namespace tabrosa {

namespace {

// A line with its break, viewed in its text.
struct LineWithBreak {
  std::string_view text;
  std::string_view lineBreak;
};

std::vector<LineWithBreak> LinesWithBreaks(std::string_view text) {
  std::vector<LineWithBreak> lines;
  ForEachLine(text, [&](std::size_t start, std::size_t length) {
    const std::size_t end = start + length;
    std::size_t breakLength = 0;
    if (end < text.size()) breakLength = text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    lines.push_back({text.substr(start, length), text.substr(end, breakLength)});
  });
  return lines;
}

}  // namespace

std::size_t LeadingSpaces(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string_view::npos ? line.size() : first;
}

std::vector<LineChange> ChangedLines(std::string_view original, std::string_view formatted) {
  const std::vector<LineWithBreak> lines = LinesWithBreaks(original);
  const std::vector<LineWithBreak> wanted = LinesWithBreaks(formatted);
  std::vector<LineChange> changes;
  for (std::size_t i = 0; i < lines.size() && i < wanted.size(); ++i) {
    if (lines[i].text.size() == wanted[i].text.size() &&
        lines[i].lineBreak == wanted[i].lineBreak && lines[i].text == wanted[i].text) {
      continue;
    }
    changes.push_back({i, LeadingSpaces(lines[i].text), LeadingSpaces(wanted[i].text),
                       lines[i].lineBreak, wanted[i].lineBreak});
  }
  return changes;
}

}  // namespace tabrosa
