// The two keyword lists of the formatter and the section codes of the start words.
//
// Their order carries meaning: a start word's index selects its section code, decides which
// word the matchers take first when a line holds several, and the declaration-section rule
// leaves the last three start words out of its stop words.
#pragma once

#include <string>
#include <vector>

namespace tabrosa {

struct KeywordLists {
  std::vector<std::string> startWords;  // the words that start a section
  std::vector<std::string> endWords;    // the words that exit one

  bool operator==(const KeywordLists&) const = default;
};

// The stored lists: 16 start words ("begin" ... "object") and 2 end words ("end", "until").
const KeywordLists& StoredKeywordLists();

// The words that end a declaration section ("var", "const", "type"): the start words but the
// last three ("record", "class" and "object" in the stored list), every end word, and eight
// words of the language.
std::vector<std::string> DeclarationStopWords(const KeywordLists& lists);

// Characters of the block stack besides the section codes.
inline constexpr char PendingMarker = '@';
inline constexpr char BlockMarker = '\x80';
// Pushed for "record", "class" and "object", which have no code: a byte the pass never acts
// on, so the settling step stops at it.
inline constexpr char UncodedSection = '#';

// The code of the start word at `index`: "bfercTtEwFiWIT"-style letters for 0 to 12,
// UncodedSection for every other index.
char SectionCode(int index);

}  // namespace tabrosa
