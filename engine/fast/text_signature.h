// Which pairs of adjacent letters a text holds, in 64 bits. A word with a letter pair that is
// not in a line's signature cannot occur in that line, so most word searches end before they
// start.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tabrosa::fast {

struct TextSignature {
  std::uint64_t pairs = 0;  // the PairBits of the text's letter pairs
};

constexpr bool IsLowerLetter(char c) {
  return c >= 'a' && c <= 'z';
}

// The signature bit of each pair of adjacent lower-case letters. By default every pair hashes
// to one of the 64 bits. A table made for a set of words gives the pairs of those words bits of
// their own (shared only beyond 64 pairs) and no bit to any other pair, so that a line's
// signature holds only what a search for those words can ask about. Pairs with anything but a
// letter never set a bit, in words and in lines alike.
class PairBits {
 public:
  PairBits();
  explicit PairBits(const std::vector<std::string>& loweredWords);

  // The table's index of two lower-case letters; index 0 has no bit.
  static constexpr std::size_t Index(unsigned char first, unsigned char second) {
    return (std::size_t{first} & 31) << 5 | (std::size_t{second} & 31);
  }
  const std::uint64_t* Table() const { return table_.data(); }

  // The signature of a lower-cased text.
  TextSignature SignatureOf(std::string_view lowered) const;

 private:
  std::vector<std::uint64_t> table_ = std::vector<std::uint64_t>(1024);
};

const PairBits& DefaultPairBits();

}  // namespace tabrosa::fast
