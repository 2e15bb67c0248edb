// The indentation pass, step by step: re-indents state.WorkLines, one space per open nesting
// level, with the matchers of line_scanner.h and the declaration sections of
// declaration_section.h.
#pragma once

#include "engine/format_options.h"
#include "engine/keyword_lists.h"
#include "engine/plain/pass_state.h"

namespace tabrosa::plain {

// Runs the pass over state.WorkLines, which it rewrites in place, starting from an empty
// block stack and no pending restore. `progress`, when given, is told every line examined.
void RunIndentationPass(PassState& state, const KeywordLists& keywords,
                        FormatProgress* progress = nullptr);

}  // namespace tabrosa::plain
