// A keyword list as the fast matchers search it: lower-cased, with tables that tell, from a
// line's letter pairs, which of its words may stand in that line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fast/letter_pairs.h"

namespace tabrosa::fast {

// A set of a list's words: bit k for the word at index k.
using WordSet = std::uint64_t;

class WordList {
 public:
  // The most words that a WordSet holds.
  static constexpr std::size_t kMaxWords = 64;

  // `pairBits` is the table that gives the letter pairs of the lines to be searched.
  WordList(const std::vector<std::string>& words, const LetterPairBits& pairBits);

  std::size_t Size() const { return words_.size(); }
  std::string_view Word(std::size_t i) const { return words_[i]; }
  const std::vector<std::string>& Words() const { return words_; }

  // Whether the list fits a WordSet and no word holds a delimiter: then a word taken from a
  // line can be blanked instead of erased (see SectionWordScan).
  bool Blankable() const { return blankable_; }

  // The words that may stand in a code with these letter pairs, for a list of at most
  // kMaxWords words; empty words never do.
  WordSet PossibleIn(LetterPairs pairs) const {
    const LetterPairs missing = ~pairs;
    WordSet excluded = 0;
    for (std::size_t slice = 0; slice < excludedBy_.size(); ++slice)
      excluded |= excludedBy_[slice][(missing >> (8 * slice)) & 255];
    return nonEmpty_ & ~excluded;
  }

 private:
  std::vector<std::string> words_;  // lower-cased
  // For each byte of a LetterPairs and each set of bits missing from it: the words that need
  // one of those bits.
  std::array<std::array<WordSet, 256>, 8> excludedBy_{};
  WordSet nonEmpty_ = 0;
  bool blankable_ = true;
};

}  // namespace tabrosa::fast
