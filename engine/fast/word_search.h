// Whole-word searches on a code, which is literal-free and lower-cased.
#pragma once

#include <cstddef>
#include <string_view>

namespace tabrosa::fast {

// The first place at or after `from` where `word` stands in `code`, or npos. A code is
// followed by kReadAhead readable bytes (line_code.h), so places are tried sixteen at a time.
std::size_t FindInCode(std::string_view code, std::string_view word, std::size_t from);

// Whether the lower-cased `word` stands in `code` as a whole word, as the line scanner's
// FindWord decides it: each occurrence that is not a whole word cuts the code up to its end
// before the search goes on. An empty word is never found.
bool HoldsWholeWord(std::string_view code, std::string_view word);

}  // namespace tabrosa::fast
