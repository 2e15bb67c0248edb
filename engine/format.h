// The formatter's one entry point. The command-line formatter, the main window and the
// project batch all format through FormatText.
#pragma once

#include <string>
#include <string_view>

#include "format_options.h"
#include "keyword_lists.h"

namespace tabrosa {

// The re-indented `text`: every line gets one leading space per open nesting level and keeps
// the rest of its bytes. Lines are split at CR LF, a lone CR or a lone LF; a line break at
// the very end starts no further line, and an empty text has no lines.
std::string FormatText(std::string_view text, const KeywordLists& keywords,
                       const FormatOptions& options = {});

}  // namespace tabrosa
