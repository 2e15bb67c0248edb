// Which lines formatting changes, and how: the lines of a text and of the formatter's result
// for it, side by side. The formatter changes only leading spaces and line breaks, so that is
// all a change can be. Reports (--check --report) and the language server's edits read it.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tabrosa {

struct LineChange {
  std::size_t index = 0;  // of the line, counted from 0
  std::size_t spaces = 0;
  std::size_t wantedSpaces = 0;
  // The line's break as it is and as formatting writes it: "\r\n", "\n", "\r", or empty for a
  // last line without one.
  std::string_view lineBreak;
  std::string_view wantedLineBreak;

  bool IndentationChanges() const { return spaces != wantedSpaces; }
};

// The lines of `original` that differ in `formatted`, the formatter's result for it (or a
// part of it, as --lines takes), in order. Lines are split as the formatter splits them; a
// line that `formatted` lacks counts as unchanged.
std::vector<LineChange> ChangedLines(std::string_view original, std::string_view formatted);

// The number of leading spaces of `line`: character 32 only, as the formatter counts them.
std::size_t LeadingSpaces(std::string_view line);

}  // namespace tabrosa
