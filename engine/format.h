// One call for front ends that format a whole text with the stored keyword lists.
#pragma once

#include <string>
#include <string_view>

namespace tabrosa {

// The re-indented text: every line followed by `eol`, the last one included.
std::string FormatText(std::string_view text, std::string_view eol = "\r\n");

}  // namespace tabrosa
