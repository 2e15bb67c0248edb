// A line that formatting would change, as the reports of --check --report name it, and the
// words that say what is wrong with it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "line_changes.h"

namespace tabrosa::cli {

// A line that formatting would change, owning what it says.
struct LineFinding {
  std::size_t line = 0;     // counted from 1
  bool indentation = true;  // else the line break
  std::size_t spaces = 0;
  std::size_t wantedSpaces = 0;
  std::string_view lineBreak;  // "CR LF", "LF", "CR", or empty for none
  std::string_view wantedLineBreak;
};

struct FileFindings {
  std::string name;  // as messages name the file
  std::vector<LineFinding> lines;
};

// The findings of the file `name` from its changed lines. A line whose indentation changes
// says so; one whose only change is its break says that.
FileFindings FindingsOf(std::string name, const std::vector<LineChange>& changes);

// "indentation 3 spaces, expected 4", "line break CR LF, expected LF", or "no line break at
// the end, expected LF".
std::string FindingMessage(const LineFinding& finding);

}  // namespace tabrosa::cli
