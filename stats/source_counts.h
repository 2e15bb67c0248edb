// The three text counts of the statistics report. They work on the text's bytes as they
// stand (no parsing): a word or keyword counts wherever its characters appear, in comments
// and string literals too. Each runs in time linear in the text.
#pragma once

#include <string>
#include <string_view>

namespace tabrosa {

// The number of maximal runs of characters that are not delimiters (see IsDelimiter).
long long CountWords(std::string_view text);

// The text lower-cased (A to Z only) with every space (code 32) removed; tabs, CR and LF
// stay.
std::string RemoveSpaces(std::string_view text);

// The number of non-overlapping occurrences of `word` in `text`, scanning from the left and
// comparing case-sensitively; 0 for an empty word or text.
long long CountOccurrences(std::string_view word, std::string_view text);

}  // namespace tabrosa
