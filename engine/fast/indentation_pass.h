// The indentation pass, fast: the steps of the plain pass (plain/indentation_pass.h) on codes
// read in one run over each line, with word searches that letter pairs mostly spare.
#pragma once

#include <string>
#include <string_view>

#include "format_options.h"
#include "keyword_lists.h"

namespace tabrosa::fast {

// FormatText with the fast implementation.
std::string FormatFast(std::string_view text, const KeywordLists& keywords,
                       const FormatOptions& options);

}  // namespace tabrosa::fast
