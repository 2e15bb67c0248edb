#include "keyword_lists.h"

namespace tabrosa {

const KeywordLists& StoredKeywordLists() {
  static const KeywordLists lists{
      {"begin", "finally", "except", "repeat", "case", "try", "else", "while", "for", "if", "with",
       "initialization", "finallization", "record", "class", "object"},
      {"end", "until"}};
  return lists;
}

char SectionCode(int index) {
  static constexpr char kCodes[] = {'b', 'f', 'e', 'r', 'c', 't', 'E',
                                    'w', 'F', 'i', 'W', 'I', 'T'};
  if (index < 0 || index >= static_cast<int>(sizeof kCodes)) return UncodedSection;
  return kCodes[index];
}

}  // namespace tabrosa
