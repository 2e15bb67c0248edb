// The whole formatting, step by step: the text split into lines as an editor's line list
// holds them, the indentation pass over them, and the lines joined again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/format_options.h"
#include "engine/keyword_lists.h"
#include "engine/text_sink.h"

namespace tabrosa::plain {

// Splits at CR LF, a lone CR or a lone LF. A line break at the very end starts no further
// line, and an empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);

// Every line followed by `lineBreak`, the last one included.
std::string JoinLines(const std::vector<std::string>& lines, std::string_view lineBreak);

// Every line followed by `lineBreak` handed to `sink`, one line with its break at a time;
// false when the sink stopped it.
bool WriteLines(const std::vector<std::string>& lines, std::string_view lineBreak, TextSink& sink);

// FormatTextInto with the plain implementation. The pass rewrites the lines where they stand,
// so it holds the whole result before the first line is handed on.
bool FormatPlainInto(std::string_view text, const KeywordLists& keywords,
                     const FormatOptions& options, TextSink& sink);

}  // namespace tabrosa::plain
