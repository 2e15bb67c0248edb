/*
 * Builds a pass's four word lists on one shared letter-pair table. The public constructor works
 * out the stop words and delegates to the private one, which must fill the table before the lists
 * read it. If all the words fit one WordSet, a joined list is built too, so that one lookup can
 * answer for all four.
 */
#include "engine/fast/pass_keywords.h"

#include <iterator>
#include <string>
#include <vector>

#include "engine/text_rules.h"

namespace tabrosa::fast {

namespace {

const std::vector<std::string>& PassWordTexts() {
  // In the order of the PassWord enumerators, so that each enumerator is its word's index: kBegin
  // and "begin" are both 3.
  static const std::vector<std::string> words = {"var", "const",   "type", "begin",
                                                 "end", "finally", "else", "except",
                                                 "if",  "with",    "for",  "while"};
  return words;
}

// The words of `lists` one after the other, lower-cased.
std::vector<std::string> Concatenated(const std::vector<const std::vector<std::string>*>& lists) {
  std::vector<std::string> all;
  for (const auto* list : lists) all.insert(all.end(), list->begin(), list->end());
  for (std::string& word : all)
    for (char& c : word) c = LowerAscii(c);
  return all;
}

}  // namespace

PassKeywords::PassKeywords(const KeywordLists& lists)
    : PassKeywords(lists, DeclarationStopWords(lists)) {}

PassKeywords::PassKeywords(const KeywordLists& lists, const std::vector<std::string>& stopWords)
    : pairBits_(Concatenated({&lists.startWords, &lists.endWords, &stopWords, &PassWordTexts()})),
      startWords_(lists.startWords, pairBits_),
      endWords_(lists.endWords, pairBits_),
      sectionStopWords_(stopWords, pairBits_),
      passWords_(PassWordTexts(), pairBits_) {
  const std::vector<std::string> all = Concatenated(
      {&startWords_.Words(), &endWords_.Words(), &sectionStopWords_.Words(), &passWords_.Words()});
  if (all.size() <= WordList::kMaxWords) {
    allWords_.emplace(all, pairBits_);
    std::size_t offset = 0;
    // The same order as in `all`, and the one in which PossibleIn reads slices_.
    const WordList* const parts[] = {&startWords_, &endWords_, &sectionStopWords_, &passWords_};
    for (std::size_t part = 0; part < std::size(parts); ++part) {
      const std::size_t size = parts[part]->Size();
      // With 10 start and 5 end words, the end words get offset 10 and mask 31. A shift by 64
      // would be undefined, hence the separate case.
      slices_[part] = {offset,
                       size == WordList::kMaxWords ? ~WordSet{0} : (WordSet{1} << size) - 1};
      offset += size;
    }
  }
}

}  // namespace tabrosa::fast
