// The line scanner's steps, each as stated: the plain implementation's own operations.
#include "engine/plain/line_scanner.h"

#include <gtest/gtest.h>

#include "engine/text_rules.h"

namespace tabrosa::plain {
namespace {

// The matcher cases below depend on these stored lists and on their order, since a matcher tries
// the words in the order they are listed.
const KeywordLists& kDefaults = StoredKeywordLists();
// A one-character string rather than a char, so that the cases can join it with literals into
// stacks such as "b" + kMarker + "i".
const std::string kMarker(1, BlockMarker);

TEST(IndentStringTest, GivesSpacesForPositiveCountsOnly) {
  EXPECT_EQ(IndentString(0), "");
  EXPECT_EQ(IndentString(-3), "");
  EXPECT_EQ(IndentString(4), "    ");
}

// A tab is not a space here: in "  \t x " the two leading spaces go, the tab ends the trimming,
// and the space at the end stays.
TEST(TrimLeadingSpacesTest, RemovesOnlySpaces) {
  EXPECT_EQ(TrimLeadingSpaces("   x"), "x");
  EXPECT_EQ(TrimLeadingSpaces("    "), "");
  EXPECT_EQ(TrimLeadingSpaces(""), "");
  EXPECT_EQ(TrimLeadingSpaces("\tx"), "\tx");
  EXPECT_EQ(TrimLeadingSpaces("  \t x "), "\t x ");
}

// The counter is an int so that it can pass 255 and end the loop. The test `c <= 32` needs it too:
// where char is signed, '\xE4' is negative and would count as a control character.
TEST(IsDelimiterTest, KnowsExactlyTheDelimiterSet) {
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    const bool expected =
        c <= 32 || std::string_view("(),./:;?\\").find(ch) != std::string_view::npos;
    EXPECT_EQ(IsDelimiter(ch), expected) << "character " << c;
  }
  EXPECT_FALSE(IsDelimiter('_'));
  EXPECT_FALSE(IsDelimiter('\xE4'));
}

struct StripCase {
  std::string line;
  std::string code;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of StripCase. The brackets make an empty line or outer spaces visible.
void PrintTo(const StripCase& c, std::ostream* os) {
  *os << '[' << c.line << ']';
}

class StripCommentsAndStringsTest : public testing::TestWithParam<StripCase> {};

TEST_P(StripCommentsAndStringsTest, GivesTheCodePart) {
  EXPECT_EQ(StripCommentsAndStrings(GetParam().line), GetParam().code);
}

// An apostrophe without a partner becomes "_", so "it's" gives "it_s". A "{" that is never closed
// stays as text, and so does "(* begin *)". Removing a comment does not close up the spaces around
// it, which is why "x := 1; { a } // b" ends in two.
INSTANTIATE_TEST_SUITE_P(
    Lines, StripCommentsAndStringsTest,
    testing::Values(
        StripCase{"s := '//'; x := 1;", "s := ; x := 1;"},  // "//" in a literal cuts nothing
        StripCase{"x := 1; // note {a}", "x := 1; "}, StripCase{"x := 1; { a } // b", "x := 1;  "},
        StripCase{"a { b", "a { b"}, StripCase{"it's", "it_s"},
        StripCase{"(* begin *)", "(* begin *)"},
        StripCase{"a {b} c {d} e", "a  c {d} e"},  // only the first brace comment goes
        StripCase{"a } b { c", "a } b { c"},       // "}" before "{" removes nothing
        StripCase{"x := ''; y", "x := ; y"},       // an empty literal vanishes
        StripCase{"s := 'it''s'; y", "s := ; y"},  // a doubled apostrophe inside a literal
        StripCase{"a 'b' 'c", "a  _c"},            // lone apostrophe after a complete one
        StripCase{"{ a // b } c // d", " c "},     // "//" inside the brace comment
        StripCase{"a/{x}/b", "a//b"},              // a "//" made by removing the comment stays
        StripCase{"", ""}, StripCase{"'", "_"}, StripCase{"}", "}"}));

// Unlike StripCommentsAndStrings, this drops a lone apostrophe without putting "_" in its place.
// "'a''b'" counts as two literals side by side, and both go.
TEST(RemoveLiteralsTest, DropsLoneApostrophes) {
  EXPECT_EQ(RemoveLiterals("it's"), "its");
  EXPECT_EQ(RemoveLiterals("a 'b c' d"), "a  d");
  EXPECT_EQ(RemoveLiterals("'a''b'"), "");
}

struct FindCase {
  std::string word;
  std::string text;
  // Counted from 1 in what remains of the text after literals are removed and failed matches cut
  // off; 0 means the word was not found.
  long long position;
};

void PrintTo(const FindCase& c, std::ostream* os) {
  *os << c.word << " in [" << c.text << ']';
}

class FindWordTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindWordTest, FindsWholeWordsOnly) {
  EXPECT_EQ(FindWord(GetParam().word, GetParam().text), GetParam().position)
      << GetParam().word << " in " << GetParam().text;
}

// A match inside a longer word is cut away together with all text before it, and the search goes
// on in the rest. In "x := append(y); end" the "end" of "append" fails, "(y); end" remains, and
// the word stands at 6 there. In "appendend" the cut leaves "end", whose start now counts as a
// word boundary, hence 1. "=", "[" and "\xC4" are no delimiters, so a word touching them is not
// whole.
INSTANTIATE_TEST_SUITE_P(
    Words, FindWordTest,
    testing::Values(FindCase{"end", "x := append(y); end", 6},  // position after the cut
                    FindCase{"end", "Endless", 0}, FindCase{"end", "END;", 1},
                    FindCase{"begin", "s := 'begin';", 0}, FindCase{"if", "x=if", 0},
                    FindCase{"end", "a[end]", 0}, FindCase{"end", "x.end", 3},
                    FindCase{"", "anything", 0}, FindCase{"end", "appendend", 1},
                    FindCase{"BEGIN", "x begin", 3},
                    FindCase{"end",
                             "\xC4"
                             "end",
                             0},
                    FindCase{"end", "", 0}));

// One matcher call: its answer, what it left of the line, the block stack afterwards.
struct MatchCase {
  // Selects the matcher to call. The name must equal one of the four compared in the test, or
  // nothing runs and the answer stays 0.
  std::string name;
  std::string line;
  // 1 for a section start, -1 for a section end, 0 when no listed word was found.
  int answer;
  std::string leftLine;
  std::string stackBefore;
  std::string stackAfter;
};

void PrintTo(const MatchCase& c, std::ostream* os) {
  *os << c.name << " [" << c.line << ']';
}

class MatcherTest : public testing::TestWithParam<MatchCase> {};

// The matchers change the line and the stack through their arguments, so the test works on copies
// of the constant parameter. The two Is... matchers get no stack, and their cases expect it empty
// before and after.
TEST_P(MatcherTest, ConsumesTheCallersLine) {
  const MatchCase& c = GetParam();
  std::string line = c.line;
  std::string stack = c.stackBefore;
  int answer = 0;
  if (c.name == "IsSectionStart") answer = IsSectionStart(line, kDefaults);
  if (c.name == "IsSectionEnd") answer = IsSectionEnd(line, kDefaults);
  if (c.name == "TakeSectionStart") answer = TakeSectionStart(line, kDefaults, stack);
  if (c.name == "TakeSectionEnd") answer = TakeSectionEnd(line, kDefaults, stack);
  EXPECT_EQ(answer, c.answer);
  EXPECT_EQ(line, c.leftLine);
  EXPECT_EQ(stack, c.stackAfter);
}

// The line is consumed even when the answer is 0. In "if Assigned(FormatDate) then" the search for
// "for" hits "FormatDate" and cuts through "For", which also takes the "if" away before that word
// is tried. An end word removes one marker from the stack but no section codes: "b", marker, "i"
// becomes "bi", and a stack without a marker stays as it is while the answer is still -1.
INSTANTIATE_TEST_SUITE_P(
    Lines, MatcherTest,
    testing::Values(MatchCase{"IsSectionStart", "end else begin", 1, "end else ", "", ""},
                    MatchCase{"IsSectionEnd", "end else begin", -1, " else begin", "", ""},
                    MatchCase{"IsSectionStart", "if Assigned(FormatDate) then", 0, "matDate) then",
                              "", ""},
                    MatchCase{"IsSectionStart", "entry", 0, "", "", ""},
                    MatchCase{"IsSectionStart", "s := 'begin'; x", 0, "s := ; x", "", ""},
                    MatchCase{"TakeSectionStart", "if x then begin", 1, "if x then ", "", "b"},
                    MatchCase{"TakeSectionStart", "finallization", 1, "", "", "T"},
                    MatchCase{"TakeSectionStart", "finalization", 0, "finalization", "", ""},
                    MatchCase{"TakeSectionStart", "initialization", 1, "", "", "I"},
                    MatchCase{"TakeSectionStart", "TFoo = class(TObject)", 1, "TFoo = (TObject)",
                              "", std::string(1, UncodedSection)},
                    MatchCase{"TakeSectionEnd", "end;", -1, ";", "b" + kMarker + "i", "bi"},
                    MatchCase{"TakeSectionEnd", "end;", -1, ";", "bi", "bi"},
                    MatchCase{"TakeSectionEnd", "x := append(y); end", -1, "(y); ", kMarker, ""},
                    MatchCase{"TakeSectionEnd", "Until Done", -1, " Done", kMarker + "@", "@"}));

// The order of the list decides, not the order in the line: "begin" is taken before "for", which
// gives "bF". The third call finds no whole word left and answers 0.
TEST(MatcherTest, RepeatedCallsTakeTheWordsInListOrder) {
  std::string line = "for i := 0 to 9 do begin";
  std::string stack;
  EXPECT_EQ(TakeSectionStart(line, kDefaults, stack), 1);
  EXPECT_EQ(TakeSectionStart(line, kDefaults, stack), 1);
  EXPECT_EQ(TakeSectionStart(line, kDefaults, stack), 0);
  EXPECT_EQ(stack, "bF");

  std::string elseIf = "else if y then";
  stack.clear();
  // The loop ends because each answer of 1 has removed a word from the line.
  while (TakeSectionStart(elseIf, kDefaults, stack) == 1) {
  }
  EXPECT_EQ(stack, "Ei");
}

// An empty word keeps its place in the list, so "BEGIN" stays second and pushes the second code,
// "f", instead of the "b" it gets from the stored lists. With no end words at all, even "end"
// answers 0.
TEST(MatcherTest, ListsWithEmptyWordsFindNothingForThem) {
  const KeywordLists lists{{"", "BEGIN"}, {}};
  std::string line = "x begin";
  std::string stack;
  EXPECT_EQ(TakeSectionStart(line, lists, stack), 1);
  EXPECT_EQ(stack, "f");  // the code goes with the position in the list
  std::string other = "end";
  EXPECT_EQ(IsSectionEnd(other, lists), 0);
}

// Only the marker nearest the end goes; the codes around it and earlier markers keep their order,
// and a stack without a marker is unchanged.
TEST(DropLastMarkerTest, RemovesOnlyTheLastMarker) {
  std::string text = "b" + kMarker + "i" + kMarker + "@";
  DropLastMarker(text);
  EXPECT_EQ(text, "b" + kMarker + "i@");
  std::string none = "bi@";
  DropLastMarker(none);
  EXPECT_EQ(none, "bi@");
}

}  // namespace
}  // namespace tabrosa::plain
