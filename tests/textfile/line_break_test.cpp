// The kind of a text's first line break, the break each rule writes, and LF-only text written
// with another break.
#include "textfile/line_break.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabrosa {
namespace {

// `expected` is the break to write after the choice has been applied, not the one found in the
// text.
struct BreakCase {
  std::string text;
  EolChoice choice;
  LineBreak expected;
};

TEST(LineBreak, TheRuleWritesItsBreakOrTheFirstOneOfTheText) {
  // Under Keep the first break decides: in "a\r\r\nb" the first CR has no LF right behind it, so
  // it is a lone CR, and "\n\r" is an LF followed by another break. Text without a break falls
  // back to CR LF. The case with a NUL gives its length, 4, since the string would otherwise end
  // at the NUL; the search must go past it.
  const std::vector<BreakCase> cases = {
      {"a\nb\r\n", EolChoice::Keep, LineBreak::kLf},
      {"a\r\nb\n", EolChoice::Keep, LineBreak::kCrLf},
      {"a\rb\n", EolChoice::Keep, LineBreak::kCr},  // a lone CR is kept as a lone CR
      {"a\n\rb", EolChoice::Keep, LineBreak::kLf},
      {"\n", EolChoice::Keep, LineBreak::kLf},
      {"\r", EolChoice::Keep, LineBreak::kCr},
      {"a\r\r\nb", EolChoice::Keep, LineBreak::kCr},
      {"no break", EolChoice::Keep, LineBreak::kCrLf},
      {"", EolChoice::Keep, LineBreak::kCrLf},
      {std::string("x\0\ny", 4), EolChoice::Keep, LineBreak::kLf},
      {"a\nb\n", EolChoice::Crlf, LineBreak::kCrLf},
      {"a\r\nb", EolChoice::Lf, LineBreak::kLf},
      {"a\rb", EolChoice::Lf, LineBreak::kLf},
      {"", EolChoice::Lf, LineBreak::kLf},
  };
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    // Two steps, as in the product of the two functions: the first break is found, then the choice
    // keeps or overrides it.
    EXPECT_EQ(ChosenLineBreak(c.choice, FirstLineBreak(c.text)), c.expected);
  }
}

TEST(LineBreak, EachRuleFollowsTheChoice) {
  // Every choice is tried with every first break, so Crlf and Lf are shown to ignore it.
  for (LineBreak first : {LineBreak::kCrLf, LineBreak::kLf, LineBreak::kCr}) {
    EXPECT_EQ(ChosenLineBreak(EolChoice::Crlf, first), LineBreak::kCrLf);
    EXPECT_EQ(ChosenLineBreak(EolChoice::Keep, first), first);
    EXPECT_EQ(ChosenLineBreak(EolChoice::Lf, first), LineBreak::kLf);
  }
}

TEST(LineBreak, HasTheBytesOfItsKind) {
  EXPECT_EQ(LineBreakText(LineBreak::kCrLf), "\r\n");
  EXPECT_EQ(LineBreakText(LineBreak::kLf), "\n");
  EXPECT_EQ(LineBreakText(LineBreak::kCr), "\r");
}

// The input has LF as its only break. Each LF is replaced on its own, so "a\n\nb" gives two CRs,
// and no break is added at the end. With CR LF the text grows by one byte for each LF: "a\nb\n"
// goes from 4 bytes to 6.
TEST(LineBreak, RewritesEveryLfAndNothingElse) {
  struct Case {
    std::string lfText;
    LineBreak lineBreak;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"a\nb\n", LineBreak::kCrLf, "a\r\nb\r\n"},
      {"a\n\nb", LineBreak::kCr, "a\r\rb"},
      {"a\nb\n", LineBreak::kLf, "a\nb\n"},
      {"", LineBreak::kCrLf, ""},
      {"no break", LineBreak::kCrLf, "no break"},
      {"\n", LineBreak::kCr, "\r"},
      {"\xC3\xA4\n\xE2\x82\xAC", LineBreak::kCrLf, "\xC3\xA4\r\n\xE2\x82\xAC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.lfText));
    EXPECT_EQ(WithLineBreaks(c.lfText, c.lineBreak), c.expected);
  }
}

}  // namespace
}  // namespace tabrosa
