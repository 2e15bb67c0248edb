// --lines: parsing START:END, and taking only those lines from the formatted text.
#include "line_ranges.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tabrosa::cli {
namespace {

TEST(ParseLineRange, AcceptsStartNotAfterEnd) {
  const std::vector<std::pair<std::string, LineRange>> cases = {
      {"1:1", {1, 1}},
      {"3:7", {3, 7}},
      {"0012:13", {12, 13}},
      {"5:99999999999999999999999", {5, std::numeric_limits<std::size_t>::max()}},
      // START-END, as editor plugins write a range.
      {"1-2", {1, 2}},
      {"4-4", {4, 4}},
      {"010-12", {10, 12}},
  };
  for (const auto& [text, range] : cases) {
    const auto parsed = ParseLineRange(text);
    ASSERT_TRUE(std::holds_alternative<LineRange>(parsed)) << text;
    EXPECT_EQ(std::get<LineRange>(parsed), range) << text;
  }
}

TEST(ParseLineRange, RejectsWithAReason) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"5:3", "START is after END"},
      {"0:2", "lines are counted from 1"},
      {"2:0", "lines are counted from 1"},
      {"x:y", "expected START:END, two line numbers"},
      {"1:y", "expected START:END, two line numbers"},
      {"", "expected START:END"},
      {"7", "expected START:END"},
      {":", "expected START:END, two line numbers"},
      {"1:", "expected START:END, two line numbers"},
      {" 1:2", "expected START:END, two line numbers"},
      {"+1:2", "expected START:END, two line numbers"},
      {"1:2:3", "expected START:END, two line numbers"},
      {"1;2", "expected START:END"},
      {"5-3", "START is after END"},
      {"0-2", "lines are counted from 1"},
      {"-1-3", "expected START:END, two line numbers"},
      {"1-2-3", "expected START:END, two line numbers"},
      {"1-2:3", "expected START:END, two line numbers"},
      {"1-", "expected START:END, two line numbers"},
  };
  for (const auto& [text, reason] : cases) {
    const auto parsed = ParseLineRange(text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << text;
    EXPECT_EQ(std::get<std::string>(parsed), reason) << text;
  }
}

struct TakeCase {
  std::string name;
  std::string original;
  std::string formatted;
  std::vector<LineRange> ranges;
  std::string expected;
};

TEST(TakeFormattedLines, OnlyLinesInRangesChangeAndEveryBreakStays) {
  // A formatter's result: the same lines with other leading spaces and LF breaks throughout.
  const std::string original = "a\r\n  b\nc\r   d\r\ne";
  const std::string formatted = " a\n b\n  c\n d\n   e\n";
  const std::vector<TakeCase> cases = {
      {"one line", original, formatted, {{2, 2}}, "a\r\n b\nc\r   d\r\ne"},
      {"first line", original, formatted, {{1, 1}}, " a\r\n  b\nc\r   d\r\ne"},
      {"last line keeps having no break",
       original,
       formatted,
       {{5, 5}},
       "a\r\n  b\nc\r   d\r\n   e"},
      {"every line", original, formatted, {{1, 5}}, " a\r\n b\n  c\r d\r\n   e"},
      {"end past the last line", original, formatted, {{4, 1000}}, "a\r\n  b\nc\r d\r\n   e"},
      {"start past the last line", original, formatted, {{6, 9}}, original},
      {"several, unsorted and overlapping",
       original,
       formatted,
       {{4, 4}, {1, 2}, {2, 2}},
       " a\r\n b\nc\r d\r\ne"},
      {"nested", original, formatted, {{1, 5}, {2, 3}}, " a\r\n b\n  c\r d\r\n   e"},
      {"empty text", "", "", {{1, 3}}, ""},
      {"empty lines", "\n\n", "\n\n", {{1, 2}}, "\n\n"},
  };
  for (const TakeCase& c : cases) {
    EXPECT_EQ(TakeFormattedLines(c.original, c.formatted, c.ranges), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace tabrosa::cli
