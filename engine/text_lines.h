// How a text becomes lines and lines become text, as the editor's line list does it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tabrosa {

// Splits at CR LF, a lone CR or a lone LF. A line break at the very end starts no further
// line, and an empty text has no lines. The views point into `text`.
std::vector<std::string_view> SplitLines(std::string_view text);

// Every line followed by `eol`, the last one included.
std::string JoinLines(const std::vector<std::string>& lines, std::string_view eol = "\r\n");

}  // namespace tabrosa
