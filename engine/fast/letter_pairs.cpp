/*
 * The constructor gives the search words' letter pairs their bits in a table, and Of ORs together
 * the table entries of a text's pairs.
 */
#include "engine/fast/letter_pairs.h"

namespace tabrosa::fast {

namespace {
bool IsLetterPair(std::string_view text, std::size_t second) {
  return IsLowerLetter(text[second - 1]) && IsLowerLetter(text[second]);
}
}  // namespace

LetterPairBits::LetterPairBits(const std::vector<std::string>& loweredWords) {
  unsigned next = 0;
  for (const std::string& word : loweredWords) {
    for (std::size_t i = 1; i < word.size(); ++i) {
      // Index keeps five bits of each character, so "!" (33) would land on the entry of "a" (97).
      if (!IsLetterPair(word, i)) continue;
      std::uint64_t& bit = table_[Index(static_cast<unsigned char>(word[i - 1]),
                                        static_cast<unsigned char>(word[i]))];
      // A repeated pair keeps its first bit; the 65th distinct pair shares bit 0, which can cost a
      // needless search but never hide a word.
      if (bit == 0) bit = 1ull << (next++ % 64);
    }
  }
}

LetterPairs LetterPairBits::Of(std::string_view lowered) const {
  LetterPairs pairs = 0;
  for (std::size_t i = 1; i < lowered.size(); ++i)
    if (IsLetterPair(lowered, i))
      pairs |= table_[Index(static_cast<unsigned char>(lowered[i - 1]),
                            static_cast<unsigned char>(lowered[i]))];
  return pairs;
}

}  // namespace tabrosa::fast
