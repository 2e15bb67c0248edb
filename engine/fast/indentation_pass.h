// The indentation pass, fast: the steps of the plain pass (plain/indentation_pass.h) on codes
// read in one run over each line, with word searches that letter pairs mostly spare.
#pragma once

#include <string>
#include <string_view>

#include "engine/fast/work_lines.h"
#include "engine/format_options.h"
#include "engine/keyword_lists.h"
#include "engine/text_sink.h"

namespace tabrosa::fast {

// FormatTextInto with the fast implementation: the pass keeps one indentation per line, and
// the lines are handed on in pieces of `pieceSize` bytes (smaller ones only in tests).
bool FormatFastInto(std::string_view text, const KeywordLists& keywords,
                    const FormatOptions& options, TextSink& sink,
                    std::size_t pieceSize = kPieceSize);

}  // namespace tabrosa::fast
