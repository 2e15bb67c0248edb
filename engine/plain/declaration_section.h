// Declaration sections ("var", "const", "type") have no closing word: the keyword line is
// written at the pass's level and the lines after it one level deeper, up to the first line
// that holds a stop word.
#pragma once

#include <cstddef>

#include "engine/keyword_lists.h"
#include "engine/plain/pass_state.h"

namespace tabrosa::plain {

// Indents the section whose keyword stands in line `start` of state.WorkLines and answers
// the index at which the pass goes on: the first line after `start` that ends the section,
// or start + 1 when none does before the last line. The last line is never written here.
std::ptrdiff_t IndentDeclarationSection(PassState& state, std::ptrdiff_t start, long long level,
                                        const KeywordLists& keywords);

}  // namespace tabrosa::plain
