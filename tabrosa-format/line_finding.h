// A line that formatting would change, as the reports of --check --report name it, and the
// words that say what is wrong with it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "formatting/line_changes.h"

namespace tabrosa::cli {

// A line that formatting would change.
struct LineFinding {
  std::size_t line = 0;     // counted from 1
  bool indentation = true;  // else the line break
  std::size_t spaces = 0;
  std::size_t wantedSpaces = 0;
  std::string_view lineBreak;  // "CR LF", "LF", "CR", or empty for none
  std::string_view wantedLineBreak;
};

// The finding of a changed line. A line whose indentation changes says so; one whose only
// change is its break says that.
LineFinding FindingOf(const LineChange& change);

// "indentation 3 spaces, expected 4", "line break CR LF, expected LF", or "no line break at
// the end, expected LF".
std::string FindingMessage(const LineFinding& finding);

}  // namespace tabrosa::cli
