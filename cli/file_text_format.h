// Formats the whole content of one file as the command writes it: the engine's result with the
// chosen line breaks, and a UTF-8 byte-order mark kept in front, never indented.
#pragma once

#include <string>
#include <string_view>

#include "format.h"
#include "line_breaks.h"

namespace tabrosa::cli {

std::string FormatFileText(std::string_view content, EolChoice eol,
                           FormatEngine engine = FormatEngine::kFast);

}  // namespace tabrosa::cli
