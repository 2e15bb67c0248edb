// Whole-word searches on a code, which is literal-free and lower-cased.
#pragma once

#include <string_view>

namespace tabrosa::fast {

// Whether the lower-cased `word` stands in `code` as a whole word, as the line scanner's
// FindWord decides it: each occurrence that is not a whole word cuts the code up to its end
// before the search goes on. An empty word is never found.
bool HoldsWholeWord(std::string_view code, std::string_view word);

}  // namespace tabrosa::fast
