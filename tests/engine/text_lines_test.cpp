/*
 * Checks how text is split into lines, joined again and given new indentation. Each split case
 * runs through both the fast and the plain SplitLines against one expected list, so the two must
 * agree. The last test follows one TWorkLines object through repeated writes, because its output
 * must show the latest indentation while its original lines stay readable.
 */
#include "engine/text_lines.h"

#include <gtest/gtest.h>

#include "engine/fast/work_lines.h"
#include "engine/plain/format_plain.h"

namespace tabrosa::fast {
namespace {

struct SplitCase {
  std::string text;
  std::vector<std::string> lines;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << c.lines.size() << " lines";
}

class SplitLinesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, SplitsLikeTheEditor) {
  const auto views = SplitLines(GetParam().text);
  EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), GetParam().lines);
  EXPECT_EQ(plain::SplitLines(GetParam().text), GetParam().lines);
}

// "\r\n" is one break but "\n\r" is two, and a break at the end opens no further line. The last
// case passes lengths because a plain C string would end at the zero byte.
INSTANTIATE_TEST_SUITE_P(
    Texts, SplitLinesTest,
    testing::Values(SplitCase{"", {}}, SplitCase{"a", {"a"}}, SplitCase{"a\r\n", {"a"}},
                    SplitCase{"a\n\nb", {"a", "", "b"}},
                    SplitCase{"a\rb\r\nc\nd", {"a", "b", "c", "d"}}, SplitCase{"\r\n", {""}},
                    SplitCase{"\n\r", {"", ""}}, SplitCase{"a\r\n\r\n", {"a", ""}},
                    SplitCase{"x\r\r\ny", {"x", "", "y"}},
                    SplitCase{std::string("a\0b\n", 4), {std::string("a\0b", 3)}}));

TEST(JoinLinesTest, EndsEveryLineWithTheBreak) {
  EXPECT_EQ(plain::JoinLines({}, "\r\n"), "");
  EXPECT_EQ(plain::JoinLines({"a", ""}, "\r\n"), "a\r\n\r\n");
  EXPECT_EQ(plain::JoinLines({"a", "b"}, "\n"), "a\nb\n");
}

// A negative count writes no spaces, and the tab and trailing spaces survive.
TEST(WorkLinesTest, WriteReplacesOnlyLeadingSpaces) {
  const std::string text = "   a\n\tb\n  \nc  ";
  fast::TWorkLines lines(text);
  lines.Write(0, 1);
  lines.Write(1, 2);
  lines.Write(2, 3);
  lines.Write(3, -2);
  EXPECT_EQ(lines.Text("\n"), " a\n  \tb\n   \nc  \n");
  lines.Write(0, 4);  // a second write replaces the first
  EXPECT_EQ(lines.Text("\r\n"), "    a\r\n  \tb\r\n   \r\nc  \r\n");
  EXPECT_EQ(lines.Original(0), "   a");
  EXPECT_EQ(lines.BytesAfter(0), text.size() - 4);
}

}  // namespace
}  // namespace tabrosa::fast
