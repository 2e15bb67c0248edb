// The names that --eol takes for the line-break rules of the text-file model.
#pragma once

#include <optional>
#include <string_view>

#include "textfile/line_break.h"

namespace tabrosa {

// "crlf", "lf" or "keep" (exactly these, lower case); nothing for any other text.
std::optional<EolChoice> ParseEolChoice(std::string_view name);

}  // namespace tabrosa
