#include "engine/plain/declaration_section.h"

#include <string>
#include <vector>

#include "engine/plain/line_scanner.h"

namespace tabrosa::plain {

namespace {

bool HoldsAnyOf(const std::string& code, const std::vector<std::string>& words) {
  for (const std::string& word : words)
    if (FindWord(word, code) > 0) return true;
  return false;
}

void WriteLine(PassState& state, std::ptrdiff_t i, long long level) {
  std::string& line = state.WorkLines[static_cast<std::size_t>(i)];
  line = IndentString(level) + TrimLeadingSpaces(line);
}

}  // namespace

std::ptrdiff_t IndentDeclarationSection(PassState& state, std::ptrdiff_t start, long long level,
                                        const KeywordLists& keywords) {
  const std::vector<std::string> stopWords = DeclarationStopWords(keywords);
  const auto last = static_cast<std::ptrdiff_t>(state.WorkLines.size()) - 1;

  // The keyword line at the pass's level.
  WriteLine(state, start, level);
  // The section one level deeper.
  const long long sectionLevel = level + 1;
  std::ptrdiff_t next = start + 1;
  // Every line up to the first that holds a stop word; the last line is left to the pass.
  for (std::ptrdiff_t i = start + 1; i < last; ++i) {
    const std::string code = StripCommentsAndStrings(state.WorkLines[static_cast<std::size_t>(i)]);
    if (HoldsAnyOf(code, stopWords)) {
      next = i;
      break;
    }
    WriteLine(state, i, sectionLevel);
  }
  // Where the pass goes on.
  return next;
}

}  // namespace tabrosa::plain
