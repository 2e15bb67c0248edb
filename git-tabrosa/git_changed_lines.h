// The lines that git reports as added or changed, read from the patch of
// `git diff-index -p -U0 --full-index`, and turned into the lines the formatter counts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formatting/line_ranges.h"

namespace tabrosa::cli {

struct ChangedFile {
  std::string path;  // from the top of the working tree
  std::string mode;  // git's file mode in the new version, such as "100644"; may be empty
  // The object name of the old version's content; empty, or all zeros, when it is new.
  std::string baseBlob;
  // The new version's added or changed lines, in git's count: lines end at LF. A file whose
  // change only removes lines has none.
  std::vector<LineRange> lines;

  // An ordinary file, executable or not: no link, no submodule.
  bool IsRegularFile() const { return mode == "100644" || mode == "100755"; }
  // Whether the old version had content to compare with.
  bool HasBase() const { return baseBlob.find_first_not_of('0') != std::string::npos; }
};

// The files of `patch` that still exist in the new version, in the order of the patch.
std::vector<ChangedFile> ParseChangedLines(std::string_view patch);

// `lines` in git's count, as the formatter counts the lines of `text`. They differ only where
// a lone CR ends a line: the formatter's lines within one of git's lines are all changed.
std::vector<LineRange> FormatterLineRanges(std::string_view text,
                                           const std::vector<LineRange>& lines);

}  // namespace tabrosa::cli
