#include "keyword_lists.h"

namespace tabrosa {

const std::vector<std::string>& DefaultStartWords() {
  static const std::vector<std::string> words = {
      "begin", "finally", "except", "repeat",         "case",          "try",    "else",  "while",
      "for",   "if",      "with",   "initialization", "finallization", "record", "class", "object"};
  return words;
}

const std::vector<std::string>& DefaultEndWords() {
  static const std::vector<std::string> words = {"end", "until"};
  return words;
}

int DefaultKeywordSource::StartCount() const {
  return static_cast<int>(DefaultStartWords().size());
}
std::string DefaultKeywordSource::StartWord(int index) const {
  return DefaultStartWords().at(index);
}
int DefaultKeywordSource::EndCount() const {
  return static_cast<int>(DefaultEndWords().size());
}
std::string DefaultKeywordSource::EndWord(int index) const {
  return DefaultEndWords().at(index);
}

KeywordLists KeywordLists::ReadFrom(const KeywordSource& source) {
  KeywordLists lists;
  const int startCount = source.StartCount();
  for (int i = 0; i < startCount; ++i) lists.startWords.push_back(source.StartWord(i));
  const int endCount = source.EndCount();
  for (int i = 0; i < endCount; ++i) lists.endWords.push_back(source.EndWord(i));
  return lists;
}

char SectionCode(int index) {
  static constexpr char kCodes[] = {'b', 'f', 'e', 'r', 'c', 't', 'E',
                                    'w', 'F', 'i', 'W', 'I', 'T'};
  if (index < 0 || index >= static_cast<int>(sizeof kCodes)) return UncodedSection;
  return kCodes[index];
}

}  // namespace tabrosa
