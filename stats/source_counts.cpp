#include "stats/source_counts.h"

#include <algorithm>
#include <array>

#include "engine/text_rules.h"

namespace tabrosa {
namespace {

constexpr std::array<unsigned char, 256> kWordCharacter = [] {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = IsDelimiter(static_cast<char>(c)) ? 0 : 1;
  return table;
}();

}  // namespace

long long CountWords(std::string_view text) {
  // A word starts wherever a non-delimiter follows a delimiter (or the text's start);
  // counted without branches so a long text goes at memory speed.
  long long words = 0;
  unsigned previousInWord = 0;
  for (const char c : text) {
    const unsigned inWord = kWordCharacter[static_cast<unsigned char>(c)];
    words += inWord & (previousInWord ^ 1u);
    previousInWord = inWord;
  }
  return words;
}

std::string RemoveSpaces(std::string_view text) {
  std::string result(text.size(), '\0');
  char* out = result.data();
  for (const char c : text) {
    *out = LowerAscii(c);
    out += (c != ' ');
  }
  result.resize(static_cast<std::size_t>(out - result.data()));
  return result;
}

long long CountOccurrences(std::string_view word, std::string_view text) {
  if (word.empty() || text.empty()) return 0;
  if (word.size() == 1) return std::count(text.begin(), text.end(), word.front());
  long long count = 0;
  // After a match the search goes on behind it, so occurrences never overlap.
  for (auto pos = text.find(word); pos != std::string_view::npos;
       pos = text.find(word, pos + word.size())) {
    ++count;
  }
  return count;
}

}  // namespace tabrosa
