// The indentation pass: re-indents a whole text, one space per open nesting level.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "block_stack.h"
#include "keyword_lists.h"
#include "work_lines.h"

namespace tabrosa {

// The state one pass works on. It lives across passes so that the block stack can be read
// after a pass; every pass starts it afresh.
struct PassState {
  TBlockStack BlockStack;
  long long PendingRestore = 0;
  TWorkLines WorkLines;
  // Index of the last line examined, -1 when the text had no lines.
  std::ptrdiff_t LastExaminedIndex = -1;
};

// Called with the index of every line the pass examines (before it looks at it).
using ProgressFn = std::function<void(std::ptrdiff_t lineIndex)>;

// Copies `text` into state.WorkLines and re-indents it there. The keyword lists are read
// from `keywords` when the pass starts.
void RunIndentationPass(PassState& state, std::string_view text, const KeywordSource& keywords,
                        const ProgressFn& progress = {});

// The same on a text the caller keeps: state.WorkLines views `text` instead of copying it,
// so `text` must outlive every use of state.WorkLines.
void RunIndentationPassOnKeptText(PassState& state, std::string_view text,
                                  const KeywordSource& keywords, const ProgressFn& progress = {});

// Indents the declaration section whose keyword stands in line `start` of `lines`: that line
// at `level`, the following ones at level + 1 up to the first line that ends the section.
// Answers the index at which the pass goes on (start + 1 when no line ends it before the
// last line; one past the last line when start is the last line).
std::ptrdiff_t IndentDeclarationSection(TWorkLines& lines, std::ptrdiff_t start, long long level,
                                        const KeywordSource& keywords);

}  // namespace tabrosa
