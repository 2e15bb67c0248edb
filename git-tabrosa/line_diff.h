// The lines of a text that another text does not have, found by comparing the two: how
// git-tabrosa tells which lines of a working file changed, in that file's own bytes, whatever
// filters git applies on the way into the repository.
#pragma once

#include <string_view>
#include <vector>

#include "formatting/line_ranges.h"

namespace tabrosa::cli {

// The lines of `after` that a shortest edit turning `before` into `after` adds, counted from 1
// as git counts them: a line ends at LF, and a last line without LF differs from the same line
// with one. Where the texts differ too much to find a shortest edit in reasonable time, the
// edit found may add a few more lines than needed, never fewer.
std::vector<LineRange> AddedLines(std::string_view before, std::string_view after);

}  // namespace tabrosa::cli
