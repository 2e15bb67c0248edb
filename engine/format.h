// The formatter's one entry point. The command-line formatter, the main window and the
// project batch all format through FormatTextInto or FormatText, which is built on it.
#pragma once

#include <string>
#include <string_view>

#include "engine/format_options.h"
#include "engine/keyword_lists.h"
#include "engine/text_sink.h"

namespace tabrosa {

// The re-indented `text`, handed to `sink` piece by piece as it is made: every line gets one
// leading space per open nesting level and keeps the rest of its bytes. Lines are split at
// CR LF, a lone CR or a lone LF; a line break at the very end starts no further line, and an
// empty text has no lines. Answers false when the sink asked to stop before the end.
//
// Memory stays in proportion to `text` whatever the size of the result.
bool FormatTextInto(std::string_view text, const KeywordLists& keywords,
                    const FormatOptions& options, TextSink& sink);

// The same result whole.
std::string FormatText(std::string_view text, const KeywordLists& keywords,
                       const FormatOptions& options = {});

}  // namespace tabrosa
