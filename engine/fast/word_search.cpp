#include "word_search.h"

#include "text_rules.h"

namespace tabrosa::fast {

bool HoldsWholeWord(std::string_view code, std::string_view word) {
  if (word.empty()) return false;
  for (std::size_t p = code.find(word); p != std::string_view::npos; p = code.find(word)) {
    if (IsWholeWordAt(code, p, word.size())) return true;
    code.remove_prefix(p + word.size());
  }
  return false;
}

}  // namespace tabrosa::fast
