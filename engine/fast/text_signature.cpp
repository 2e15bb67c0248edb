/*
 * Fills the pair tables, either by hashing or by handing out bits in order of first appearance,
 * and ORs a text's table entries into its signature. Words and lines must go through the same
 * table for their signatures to be comparable.
 */
#include "text_signature.h"

namespace tabrosa::fast {

PairBits::PairBits() {
  // Pairs may share a bit: "ao" and "bb" both sum to 1372, which gives bit 28. Sharing can only
  // let a needless search through, never rule out a word that is there.
  for (unsigned char first = 'a'; first <= 'z'; ++first)
    for (unsigned char second = 'a'; second <= 'z'; ++second)
      table_[Index(first, second)] = 1ull << ((first * 13u + second) & 63u);
}

PairBits::PairBits(const std::vector<std::string>& loweredWords) {
  unsigned next = 0;
  for (const std::string& word : loweredWords) {
    for (std::size_t i = 1; i < word.size(); ++i) {
      if (!IsLowerLetter(word[i - 1]) || !IsLowerLetter(word[i])) continue;
      std::uint64_t& bit = table_[Index(static_cast<unsigned char>(word[i - 1]),
                                        static_cast<unsigned char>(word[i]))];
      // A repeated pair keeps its first bit: "end", "else" and "send" use bits 0 to 4 for en, nd,
      // el, ls and se, and "send" adds none.
      if (bit == 0) bit = 1ull << (next++ % 64);
    }
  }
}

TextSignature PairBits::SignatureOf(std::string_view lowered) const {
  TextSignature signature;
  for (std::size_t i = 1; i < lowered.size(); ++i)
    if (IsLowerLetter(lowered[i - 1]) && IsLowerLetter(lowered[i]))
      signature.pairs |= table_[Index(static_cast<unsigned char>(lowered[i - 1]),
                                      static_cast<unsigned char>(lowered[i]))];
  return signature;
}

const PairBits& DefaultPairBits() {
  static const PairBits bits;
  return bits;
}

}  // namespace tabrosa::fast
