// The character rules that every stage of the formatter shares: which bytes bound a word,
// how letter case is ignored, when an occurrence is a whole word, and which leading bytes of
// a line are its indentation.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tabrosa {

// The bytes that bound a word: codes 0 to 32 and ( ) , . / : ; ? and the backslash.
inline constexpr std::string_view Delimiters = "(),./:;?\\";
constexpr bool IsDelimiter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u <= 32 || c == '(' || c == ')' || c == ',' || c == '.' || c == '/' || c == ':' ||
         c == ';' || c == '?' || c == '\\';
}

// Letter case is ignored by mapping only A to Z onto a to z; bytes above 127 (UTF-8
// included) are never changed.
constexpr char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// Whether the `length` bytes at `pos` of `text` stand there as a whole word: at the start of
// `text` or behind a delimiter, and at its end or before a delimiter.
constexpr bool IsWholeWordAt(std::string_view text, std::size_t pos, std::size_t length) {
  const std::size_t end = pos + length;
  return (pos == 0 || IsDelimiter(text[pos - 1])) && (end == text.size() || IsDelimiter(text[end]));
}

// A line without its indentation: only spaces (character 32) are removed, so a tab ends it.
inline std::string_view WithoutLeadingSpaces(std::string_view line) {
  // Eight bytes at a time while the line lasts: the fast pass asks this twice of every line.
  constexpr std::uint64_t kSpaces = 0x2020202020202020;
  std::size_t first = 0;
  for (; first + 8 <= line.size(); first += 8) {
    std::uint64_t bytes;
    std::memcpy(&bytes, line.data() + first, 8);
    if (const std::uint64_t others = bytes ^ kSpaces; others != 0) {
      static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
      return line.substr(first + static_cast<std::size_t>(std::countr_zero(others)) / 8);
    }
  }
  while (first < line.size() && line[first] == ' ') ++first;
  return line.substr(first);
}

}  // namespace tabrosa
