// Which pairs of adjacent letters a text holds, hashed into 64 bits. A word with a letter pair
// that is not in a line's signature cannot occur in that line, so most word searches end
// before they start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tabrosa {

struct TextSignature {
  std::uint64_t pairs = 0;  // one hashed bit for each two adjacent letters
};

constexpr bool MayContain(const TextSignature& text, const TextSignature& word) {
  return (word.pairs & ~text.pairs) == 0;
}

constexpr bool IsLowerLetter(char c) {
  return c >= 'a' && c <= 'z';
}

// The signature bit of two adjacent lower-case letters.
constexpr std::uint64_t PairBit(unsigned char first, unsigned char second) {
  return 1ull << ((first * 13u + second) & 63u);
}

// The signature of a lower-cased text. Pairs with anything but a letter leave no bit: the
// same rule holds for words and lines, so a word's pairs are in every line that holds it.
constexpr TextSignature SignatureOf(std::string_view lowered) {
  TextSignature signature;
  for (std::size_t i = 1; i < lowered.size(); ++i)
    if (IsLowerLetter(lowered[i - 1]) && IsLowerLetter(lowered[i]))
      signature.pairs |= PairBit(static_cast<unsigned char>(lowered[i - 1]),
                                 static_cast<unsigned char>(lowered[i]));
  return signature;
}

}  // namespace tabrosa
