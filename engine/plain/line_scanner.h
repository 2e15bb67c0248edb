// The line scanner, step by step: the operations the indentation pass and the declaration
// sections apply to one line of source text, written as the algorithm states them, on
// std::string and without any shortcut.
//
// Letter case is ignored by lower-casing A to Z only (LowerAscii). Positions handed out count
// from 1; 0 means "not found".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/keyword_lists.h"

namespace tabrosa::plain {

// n spaces; the empty string for n <= 0.
std::string IndentString(long long n);
// The text without its leading spaces (only character 32; a tab ends the removal).
std::string TrimLeadingSpaces(std::string_view text);

// The line's code part: string literals removed (a lone apostrophe becomes "_"), then the
// first brace comment and a "//" comment, whichever starts first deciding the order.
std::string StripCommentsAndStrings(std::string_view line);

// The text without string literals, as the word searches see it: a complete literal vanishes
// with both its apostrophes, a lone apostrophe is deleted.
std::string RemoveLiterals(std::string_view text);

// A positive number (the position in the copy as the search shortened it) when `word` stands
// in `text` as a whole word, else 0. An empty word is never found.
long long FindWord(std::string_view word, std::string_view text);

// The matchers. Each takes at most one word of its list per call, the first in list order
// that stands in `line` as a whole word, and consumes `line`: its literals, the word taken,
// and every stretch cut in front of an occurrence that was not a whole word stay removed.
//
// One matcher call with the list `words`: the index of the word taken, or -1. The four
// matchers below are this with the start or the end list.
int TakeFirstWord(std::string& line, const std::vector<std::string>& words);

// 1 when a start word is found, else 0.
int IsSectionStart(std::string& line, const KeywordLists& keywords);
// As IsSectionStart; a find also appends the word's SectionCode to `blockStack`.
int TakeSectionStart(std::string& line, const KeywordLists& keywords, std::string& blockStack);
// -1 when an end word is found, else 0.
int IsSectionEnd(std::string& line, const KeywordLists& keywords);
// As IsSectionEnd; a find also removes the last BlockMarker of `blockStack`.
int TakeSectionEnd(std::string& line, const KeywordLists& keywords, std::string& blockStack);

// Deletes the last BlockMarker of `text`; a text without one is left unchanged.
void DropLastMarker(std::string& text);

}  // namespace tabrosa::plain
