// What letters, and which pairs of adjacent letters, a text holds, in a few bits. A word
// whose letters or letter pairs are not all in a line's signature cannot occur in that line,
// so most word searches end before they start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tabrosa {

struct TextSignature {
  std::uint32_t letters = 0;  // bit i: the letter 'a' + i, in either case
  std::uint64_t pairs = 0;    // one hashed bit for each two adjacent bytes
};

constexpr bool MayContain(const TextSignature& text, const TextSignature& word) {
  return (word.letters & ~text.letters) == 0 && (word.pairs & ~text.pairs) == 0;
}

// The index 0 to 25 of a letter in either case, or kNoLetter.
inline constexpr unsigned kNoLetter = 26;
constexpr unsigned LetterIndex(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a');
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned>(c - 'A');
  return kNoLetter;
}

// The signature bit of two adjacent bytes of a lower-cased text. Pairs with non-letters set
// bits too: that only fills the signature a little more and never hides a word.
constexpr std::uint64_t PairBit(unsigned char first, unsigned char second) {
  return 1ull << ((first * 13u + second) & 63u);
}

// The signature of a lower-cased text.
constexpr TextSignature SignatureOf(std::string_view lowered) {
  TextSignature signature;
  for (std::size_t i = 0; i < lowered.size(); ++i) {
    const unsigned letter = LetterIndex(lowered[i]);
    if (letter != kNoLetter) signature.letters |= 1u << letter;
    if (i > 0)
      signature.pairs |= PairBit(static_cast<unsigned char>(lowered[i - 1]),
                                 static_cast<unsigned char>(lowered[i]));
  }
  return signature;
}

}  // namespace tabrosa
