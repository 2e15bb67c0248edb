// The line scanner: operations on one line of 8-bit source text.
//
// Positions count from 1, 0 means "not found". Letter case is ignored by mapping only A to Z
// onto a to z, so bytes above 127 (UTF-8 included) are never changed or case-folded.
// The four matchers consume the caller's line (in and out) exactly as repeated calls would:
// the literals removed, the word taken and every stretch cut in front of a non-whole
// occurrence stay removed.
#pragma once

#include <string>
#include <string_view>

#include "keyword_lists.h"

namespace tabrosa {

class TBlockStack;

// n spaces; the empty string for n <= 0.
std::string IndentString(long long n);
// The text without its leading spaces (only character 32; a tab ends the removal).
std::string TrimLeadingSpaces(std::string_view text);

// Codes 0 to 32 and ( ) , . / : ; ? and the backslash.
inline constexpr std::string_view Delimiters = "(),./:;?\\";
constexpr bool IsDelimiter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u <= 32 || c == '(' || c == ')' || c == ',' || c == '.' || c == '/' || c == ':' ||
         c == ';' || c == '?' || c == '\\';
}

constexpr char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// The line's code part: string literals, then the first brace comment and a "//" comment
// removed.
std::string StripCommentsAndStrings(std::string_view line);
// The same into `code`, reusing its storage.
void StripCommentsAndStringsInto(std::string_view line, std::string& code);

// Removes string literals for the word searches: a complete literal vanishes with both its
// apostrophes, a lone apostrophe is deleted.
std::string RemoveLiterals(std::string_view text);

// A positive number (the position in the copy as the search shortened it) when `word` stands
// in `text` as a whole word, else 0. An empty word is never found.
long long FindWord(std::string_view word, std::string_view text);

// 1 when a start word is found (and consumed), else 0.
int IsSectionStart(std::string& line, const KeywordSource& keywords);
// As IsSectionStart; a find also pushes the word's SectionCode onto `blockStack`.
int TakeSectionStart(std::string& line, const KeywordSource& keywords, TBlockStack& blockStack);
// -1 when an end word is found (and consumed), else 0.
int IsSectionEnd(std::string& line, const KeywordSource& keywords);
// As IsSectionEnd; a find also drops the last BlockMarker of `blockStack`.
int TakeSectionEnd(std::string& line, const KeywordSource& keywords, TBlockStack& blockStack);

// Deletes the last BlockMarker of `text`; a text without one is left unchanged.
void DropLastMarker(std::string& text);

}  // namespace tabrosa
