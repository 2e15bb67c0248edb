/*
 * Holds the stored word lists, derives the words that close a declaration section, and maps a
 * start word's index to its block-stack character; lists and codes are tied by position alone, so
 * reordering one means reordering the other.
 */
#include "engine/keyword_lists.h"

namespace tabrosa {

const KeywordLists& StoredKeywordLists() {
  // "finallization" as stored, on purpose: never matches "finalization", a declaration stop word.
  static const KeywordLists lists{
      {"begin", "finally", "except", "repeat", "case", "try", "else", "while", "for", "if", "with",
       "initialization", "finallization", "record", "class", "object"},
      {"end", "until"}};
  return lists;
}

std::vector<std::string> DeclarationStopWords(const KeywordLists& lists) {
  const std::vector<std::string>& start = lists.startWords;
  std::vector<std::string> words;
  // With three start words or fewer none remain, and end() - 3 could point before begin().
  if (start.size() > 3) words.assign(start.begin(), start.end() - 3);
  words.insert(words.end(), lists.endWords.begin(), lists.endWords.end());
  // Duplicates stay: the stored lists give 13 + 2 + 8 = 23 entries, "initialization" twice.
  for (const char* word : {"interface", "finalization", "initialization", "uses", "implementation",
                           "var", "const", "type"})
    words.emplace_back(word);
  return words;
}

char SectionCode(int index) {
  static constexpr char kCodes[] = {
      BeginSection, FinallySection,        ExceptSection,      RepeatSection, CaseSection,
      TrySection,   ElseSection,           WhileSection,       ForSection,    IfSection,
      WithSection,  InitializationSection, FinalizationSection};
  // Each code is one byte, so sizeof counts the entries: index 12 gives 'T', 13 ("record") is
  // uncoded.
  if (index < 0 || index >= static_cast<int>(sizeof kCodes)) return UncodedSection;
  return kCodes[index];
}

}  // namespace tabrosa
