// What the differential test and the fuzzer share: keyword lists that stress the matchers,
// random Pascal-like texts, and the check that formatting changed nothing but indentation.
#pragma once

#include <ostream>
#include <random>
#include <string>
#include <string_view>

#include "engine/keyword_lists.h"

namespace tabrosa::testing_util {

// Keyword lists besides the stored ones: each bends a rule the fast matchers have to honour.
enum class ListVariant {
  kStored,
  kManyWords,       // more words than one 64-bit table holds, some of them in the texts
  kDelimiterWords,  // words holding a delimiter ("end;", "else if")
  kEmptyWords,      // empty entries among the words
  kDuplicates,      // the same word twice, in different places
  kUpperCase,       // words in capitals and mixed case
  kFewWords,        // three start words or fewer: no start word ends a declaration section
  kNoWords,         // both lists empty
  kCount
};

KeywordLists ListsFor(ListVariant variant);
std::string VariantName(ListVariant variant);
inline void PrintTo(ListVariant variant, std::ostream* os) {
  *os << VariantName(variant);
}

// A random text of up to `maxLines` lines from the pieces Pascal sources are made of: the
// words of both lists and identifiers holding them, punctuation, complete literals, doubled
// quotes and lone ones, brace and "//" comments that open and close across lines, blank and
// space-only lines, tabs, bytes above 127, CR, LF and CR LF mixed, and now and then a
// UTF-8 byte-order mark in front.
std::string RandomPascalText(std::mt19937& random, int maxLines);

// `line` without its leading spaces (character 32 only), stated apart from both
// implementations so that the checks do not lean on either.
std::string_view WithoutIndentation(std::string_view line);

// Empty when `after` is `before` with only the leading spaces of lines changed (lines split
// as the engine splits them, none lost or added); otherwise what differs.
std::string IndentationOnlyProblem(std::string_view before, std::string_view after);

}  // namespace tabrosa::testing_util
