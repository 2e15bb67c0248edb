// Which pairs of adjacent letters a code holds, as a set of 64 bits. A word with a letter pair
// that a line's set lacks cannot stand in that line, so most word searches end before they
// start: this is what keeps the pass from searching every word of every list in every line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tabrosa::fast {

using LetterPairs = std::uint64_t;

constexpr bool IsLowerLetter(char c) {
  return c >= 'a' && c <= 'z';
}

// The bit of each pair of adjacent lower-case letters, made for a set of words: each pair of
// those words gets a bit of its own (shared only beyond 64 pairs), every other pair none, so
// that a line's set holds only what a search for those words can ask about. A pair with
// anything but a letter never has a bit.
class LetterPairBits {
 public:
  explicit LetterPairBits(const std::vector<std::string>& loweredWords);

  // The table's index of two lower-case letters; index 0 has no bit.
  static constexpr std::size_t Index(unsigned char first, unsigned char second) {
    return (std::size_t{first} & 31) << 5 | (std::size_t{second} & 31);
  }
  const std::uint64_t* Table() const { return table_.data(); }

  // The letter pairs of a lower-cased text.
  LetterPairs Of(std::string_view lowered) const;

 private:
  std::vector<std::uint64_t> table_ = std::vector<std::uint64_t>(1024);
};

}  // namespace tabrosa::fast
