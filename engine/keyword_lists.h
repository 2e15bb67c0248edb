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

// The section codes: the block-stack character of each start word that has one, named after
// the word at its index in the stored list. The settling step acts on each of them.
inline constexpr char BeginSection = 'b';
inline constexpr char FinallySection = 'f';
inline constexpr char ExceptSection = 'e';
inline constexpr char RepeatSection = 'r';
inline constexpr char CaseSection = 'c';
inline constexpr char TrySection = 't';
inline constexpr char ElseSection = 'E';
inline constexpr char WhileSection = 'w';
inline constexpr char ForSection = 'F';
inline constexpr char IfSection = 'i';
inline constexpr char WithSection = 'W';
inline constexpr char InitializationSection = 'I';
inline constexpr char FinalizationSection = 'T';

// Characters of the block stack besides the section codes.
inline constexpr char PendingMarker = '@';
inline constexpr char BlockMarker = '\x80';
// Pushed for "record", "class" and "object", which have no code: a byte the pass never acts
// on, so the settling step stops at it.
inline constexpr char UncodedSection = '#';

// The code of the start word at `index`, whatever word stands there: for 0 to 12 in order
// b f e r c t E w F i W I T (BeginSection to FinalizationSection above), UncodedSection for
// every other index.
char SectionCode(int index);

}  // namespace tabrosa
