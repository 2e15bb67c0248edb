#include "engine/fast/code_part.h"

namespace tabrosa::fast {

namespace {

// Appends `text` to `out` without its string literals: a complete literal vanishes with both
// its apostrophes; a lone apostrophe becomes "_" and the text after it stays.
void AppendWithoutLiterals(std::string_view text, std::string& out) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t open = text.find('\'', pos);
    if (open == std::string_view::npos) break;
    out.append(text, pos, open - pos);
    const std::size_t close = text.find('\'', open + 1);
    if (close == std::string_view::npos) {
      out += '_';  // a lone apostrophe joins the word after it
      pos = open + 1;
      break;
    }
    pos = close + 1;
  }
  if (pos < text.size()) out.append(text, pos, std::string_view::npos);
}

// Deletes from the first "{" through the first "}" when both are there and in that order.
void EraseFirstBraceComment(std::string& code) {
  const std::size_t open = code.find('{');
  const std::size_t close = code.find('}');
  if (open != std::string::npos && close != std::string::npos && close >= open)
    code.erase(open, close - open + 1);
}

void CutAtLineComment(std::string& code) {
  const std::size_t slashes = code.find("//");
  if (slashes != std::string::npos) code.resize(slashes);
}

}  // namespace

void StripCommentsAndStringsInto(std::string_view line, std::string& code) {
  code.clear();
  AppendWithoutLiterals(line, code);
  // The comment that starts first wins, and a "//" inside a removed brace comment cuts
  // nothing.
  const std::size_t slashes = code.find("//");
  const std::size_t open = code.find('{');
  if (open != std::string::npos && (slashes == std::string::npos || slashes < open)) {
    CutAtLineComment(code);
    EraseFirstBraceComment(code);
  } else {
    EraseFirstBraceComment(code);
    CutAtLineComment(code);
  }
}

}  // namespace tabrosa::fast
