// Runs the pass over lines and gives back the lines it leaves.
#pragma once

#include <string>
#include <vector>

#include "indentation_pass.h"
#include "text_lines.h"

namespace tabrosa::testing_util {

inline std::vector<std::string> Format(const std::vector<std::string>& lines,
                                       PassState* stateOut = nullptr) {
  PassState local;
  PassState& state = stateOut ? *stateOut : local;
  RunIndentationPass(state, JoinLines(lines), DefaultKeywordSource());
  std::vector<std::string> result;
  for (std::ptrdiff_t i = 0; i < state.WorkLines.Count(); ++i)
    result.push_back(state.WorkLines.Line(i));
  return result;
}

}  // namespace tabrosa::testing_util
