// Formats the whole content of one file as the command writes it: the engine's result with the
// chosen line breaks, and a UTF-8 byte-order mark kept in front, never indented.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "format.h"
#include "line_breaks.h"
#include "line_ranges.h"

namespace tabrosa::cli {

// With `onlyLines`, only the lines in those ranges get their new leading spaces and every
// line keeps its own line break, whatever `eol` says; without, every line is formatted.
std::string FormatFileText(std::string_view content, EolChoice eol,
                           FormatEngine engine = FormatEngine::kFast,
                           const std::vector<LineRange>& onlyLines = {});

}  // namespace tabrosa::cli
