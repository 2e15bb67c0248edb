// A text's lines as diffs see them: split at LF, as the tools that apply a diff split them, so
// that a CR stays part of its line.
#pragma once

#include <string_view>
#include <vector>

namespace tabrosa::cli {

// Each line of `text` with its LF; the last one may have none.
std::vector<std::string_view> SplitAfterLineFeeds(std::string_view text);

}  // namespace tabrosa::cli
