/*
 * Turns a LineChange into a finding, and a finding into the words that a report prints. The break
 * names are views of string literals, so a finding holds no view of the text it came from.
 */
#include "tabrosa-format/line_finding.h"

namespace tabrosa::cli {

namespace {

std::string_view BreakName(std::string_view lineBreak) {
  if (lineBreak == "\r\n") return "CR LF";
  if (lineBreak == "\n") return "LF";
  if (lineBreak == "\r") return "CR";
  return {};
}

std::string Spaces(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " space" : " spaces");
}

}  // namespace

LineFinding FindingOf(const LineChange& change) {
  return {change.index + 1,    change.IndentationChanges(), change.spaces,
          change.wantedSpaces, BreakName(change.lineBreak), BreakName(change.wantedLineBreak)};
}

std::string FindingMessage(const LineFinding& finding) {
  if (finding.indentation) {
    return "indentation " + Spaces(finding.spaces) + ", expected " +
           std::to_string(finding.wantedSpaces);
  }
  const std::string wanted(finding.wantedLineBreak);
  if (finding.lineBreak.empty()) return "no line break at the end, expected " + wanted;
  return "line break " + std::string(finding.lineBreak) + ", expected " + wanted;
}

}  // namespace tabrosa::cli
