#include "engine/fast/word_list.h"

#include <algorithm>
#include <bit>

#include "engine/text_rules.h"

namespace tabrosa::fast {

WordList::WordList(const std::vector<std::string>& words, const LetterPairBits& pairBits)
    : words_(words) {
  blankable_ = words_.size() <= kMaxWords;
  std::array<WordSet, 64> wordsNeeding{};  // for each letter-pair bit
  for (std::size_t k = 0; k < words_.size(); ++k) {
    std::string& word = words_[k];
    for (char& c : word) c = LowerAscii(c);
    if (std::any_of(word.begin(), word.end(), IsDelimiter)) blankable_ = false;
    if (word.empty() || k >= kMaxWords) continue;
    nonEmpty_ |= WordSet{1} << k;
    for (LetterPairs pairs = pairBits.Of(word); pairs != 0; pairs &= pairs - 1)
      wordsNeeding[static_cast<std::size_t>(std::countr_zero(pairs))] |= WordSet{1} << k;
  }
  // A set of missing bits excludes what its lowest bit excludes and what the rest exclude;
  // filled in time independent of the number of words.
  for (std::size_t slice = 0; slice < excludedBy_.size(); ++slice) {
    auto& table = excludedBy_[slice];
    for (unsigned missing = 1; missing < 256; ++missing)
      table[missing] =
          table[missing & (missing - 1)] |
          wordsNeeding[8 * slice + static_cast<std::size_t>(std::countr_zero(missing))];
  }
}

}  // namespace tabrosa::fast
