// Line-break choice and byte-order mark handling of the command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "byte_order_mark.h"
#include "file_text_format.h"
#include "line_breaks.h"

namespace tabrosa::cli {
namespace {

TEST(LineBreaks, ParsesOnlyTheThreeNames) {
  EXPECT_EQ(ParseEolChoice("keep"), EolChoice::Keep);
  EXPECT_EQ(ParseEolChoice("crlf"), EolChoice::Crlf);
  EXPECT_EQ(ParseEolChoice("lf"), EolChoice::Lf);
  for (const char* other : {"", "cr", "LF", "Crlf", "lf ", "auto"}) {
    EXPECT_FALSE(ParseEolChoice(other).has_value()) << other;
  }
}

struct EolCase {
  std::string text;
  EolChoice choice;
  std::string_view expected;
};

TEST(LineBreaks, OutputBreakFollowsChoiceOrFirstBreak) {
  const std::vector<EolCase> cases = {
      {"a\nb\r\n", EolChoice::Keep, kLf}, {"a\r\nb\n", EolChoice::Keep, kCrLf},
      {"a\rb\n", EolChoice::Keep, kCrLf},  // a lone CR is kept as CR LF
      {"a\n\rb", EolChoice::Keep, kLf},   {"\n", EolChoice::Keep, kLf},
      {"\r", EolChoice::Keep, kCrLf},     {"no break", EolChoice::Keep, kCrLf},
      {"", EolChoice::Keep, kCrLf},       {std::string("x\0\ny", 4), EolChoice::Keep, kLf},
      {"a\nb\n", EolChoice::Crlf, kCrLf}, {"a\r\nb", EolChoice::Lf, kLf},
      {"", EolChoice::Lf, kLf},
  };
  for (const EolCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(OutputLineBreak(c.choice, c.text), c.expected);
  }
}

TEST(ByteOrderMark, SplitsOnlyACompleteMarkAtTheStart) {
  const std::string bom(kUtf8ByteOrderMark);
  struct Case {
    std::string text;
    std::string mark;
    std::string body;
  };
  const std::vector<Case> cases = {
      {bom + "begin", bom, "begin"},
      {bom, bom, ""},
      {bom + bom + "x", bom, bom + "x"},  // only the first one is the mark
      {"begin", "", "begin"},
      {"", "", ""},
      {"\xEF\xBB", "", "\xEF\xBB"},
      {" " + bom, "", " " + bom},
      {"\xFF\xFE"
       "b",
       "",
       "\xFF\xFE"
       "b"},  // a UTF-16 mark is just bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    const ByteOrderMarkSplit split = SplitByteOrderMark(c.text);
    EXPECT_EQ(split.mark, c.mark);
    EXPECT_EQ(split.body, c.body);
  }
}

// The whole file content as the command writes it.
TEST(FormatFileText, KeepsTheMarkInFrontAndUsesTheChosenBreaks) {
  const std::string bom(kUtf8ByteOrderMark);
  struct Case {
    std::string content;
    EolChoice eol;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"", EolChoice::Keep, ""},
      {"", EolChoice::Crlf, ""},
      {bom, EolChoice::Keep, bom},
      {"x", EolChoice::Keep, "x\r\n"},
      {"x", EolChoice::Lf, "x\n"},
      {"begin\nx;\nend;\n", EolChoice::Keep, "begin\n x;\nend;\n"},
      {"begin\r\nx;\r\nend;", EolChoice::Keep, "begin\r\n x;\r\nend;\r\n"},
      {"begin\rx;\rend;\r", EolChoice::Keep, "begin\r\n x;\r\nend;\r\n"},
      {"begin\nx;\r\nend;\r", EolChoice::Crlf, "begin\r\n x;\r\nend;\r\n"},
      {"begin\r\nx;\nend;", EolChoice::Lf, "begin\n x;\nend;\n"},
      // The mark is taken off first: "begin" is still seen as the first word of its line,
      // the line's leading spaces are still replaced, and the mark is never indented.
      {bom + "begin\nx;\nend;\n", EolChoice::Keep, bom + "begin\n x;\nend;\n"},
      {bom + "  x;\n", EolChoice::Keep, bom + "x;\n"},
      {bom + "\nbegin\r\n", EolChoice::Keep, bom + "\nbegin\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.content));
    std::string formatted;
    ASSERT_TRUE(FormatFileText(c.content, c.eol, FormatEngine::kFast, formatted).Ok());
    EXPECT_EQ(formatted, c.expected);
  }
}

}  // namespace
}  // namespace tabrosa::cli
