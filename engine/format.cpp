#include "format.h"

#include "indentation_pass.h"

namespace tabrosa {

std::string FormatText(std::string_view text, std::string_view eol) {
  PassState state;
  RunIndentationPassOnKeptText(state, text, DefaultKeywordSource());
  return state.WorkLines.Text(eol);
}

}  // namespace tabrosa
