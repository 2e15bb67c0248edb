// The indentation pass, fast: the same steps as the plain pass, on lines read sixteen bytes at
// a time and with word searches that signatures mostly spare.
#pragma once

#include <string>
#include <string_view>

#include "format.h"

namespace tabrosa::fast {

// FormatText with the fast implementation.
std::string FormatFast(std::string_view text, const KeywordLists& keywords,
                       const FormatOptions& options);

}  // namespace tabrosa::fast
