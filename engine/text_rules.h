// The character rules that every stage of the formatter shares: which bytes bound a word,
// how letter case is ignored, and when an occurrence is a whole word.
#pragma once

#include <cstddef>
#include <string_view>

namespace tabrosa {

// The bytes that bound a word: codes 0 to 32 and ( ) , . / : ; ? and the backslash.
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

}  // namespace tabrosa
