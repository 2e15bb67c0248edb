// The keyword lists as one pass needs them, read once when it starts: the start and end lists
// for the matchers, the words that end a declaration section, and the words the pass looks for
// itself; with one table that tells, from a line's letter pairs, which words of each may stand
// in that line.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/fast/letter_pairs.h"
#include "engine/fast/word_list.h"
#include "engine/keyword_lists.h"

namespace tabrosa::fast {

// The words the pass looks for whatever the lists say.
enum PassWord {
  kVar,
  kConst,
  kType,
  kBegin,
  kEnd,
  kFinally,
  kElse,
  kExcept,
  kIf,
  kWith,
  kFor,
  kWhile
};

// For each list, the words that may stand in one code.
struct PossibleWords {
  WordSet start = 0;
  WordSet end = 0;
  WordSet sectionStop = 0;
  WordSet pass = 0;
};

class PassKeywords {
 public:
  explicit PassKeywords(const KeywordLists& lists);
  PassKeywords(const PassKeywords&) = delete;
  PassKeywords& operator=(const PassKeywords&) = delete;

  const LetterPairBits& PairBits() const { return pairBits_; }
  const WordList& StartWords() const { return startWords_; }
  const WordList& EndWords() const { return endWords_; }
  // The start words but the last three, every end word and eight words of the language.
  const WordList& SectionStopWords() const { return sectionStopWords_; }
  const WordList& PassWords() const { return passWords_; }

  // Of each list's first WordList::kMaxWords words, those that may stand in a code with these
  // letter pairs.
  PossibleWords PossibleIn(LetterPairs pairs) const {
    if (!allWords_) {
      return {startWords_.PossibleIn(pairs), endWords_.PossibleIn(pairs),
              sectionStopWords_.PossibleIn(pairs), passWords_.PossibleIn(pairs)};
    }
    const WordSet all = allWords_->PossibleIn(pairs);
    const auto slice = [all](const Slice& part) { return (all >> part.offset) & part.mask; };
    return {slice(slices_[0]), slice(slices_[1]), slice(slices_[2]), slice(slices_[3])};
  }

 private:
  PassKeywords(const KeywordLists& lists, const std::vector<std::string>& stopWords);

  LetterPairBits pairBits_;  // the lists below read it
  WordList startWords_;
  WordList endWords_;
  WordList sectionStopWords_;
  WordList passWords_;
  // All four lists one after the other, when they fit one WordSet: then one lookup answers
  // for all of them.
  struct Slice {
    std::size_t offset = 0;
    WordSet mask = 0;
  };
  std::optional<WordList> allWords_;
  std::array<Slice, 4> slices_{};  // each list's place in allWords_
};

}  // namespace tabrosa::fast
