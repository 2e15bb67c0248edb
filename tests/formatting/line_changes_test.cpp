// Which lines formatting changes: leading spaces and line breaks, line by line.
#include "line_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabrosa {
namespace {

struct Expected {
  std::size_t index;
  std::size_t spaces;
  std::size_t wantedSpaces;
  std::string lineBreak;
  std::string wantedLineBreak;
};

struct ChangedLinesCase {
  std::string name;
  std::string original;
  std::string formatted;
  std::vector<Expected> changes;
};

TEST(ChangedLines, NamesEachLineThatDiffers) {
  const std::vector<ChangedLinesCase> cases = {
      {"nothing to change", "begin\n x;\nend;\n", "begin\n x;\nend;\n", {}},
      {"empty texts", "", "", {}},
      {"indentation",
       "begin\nx;\n   end;\n",
       "begin\n x;\nend;\n",
       {{1, 0, 1, "\n", "\n"}, {2, 3, 0, "\n", "\n"}}},
      {"a blank line gets spaces", "var\n\nbegin\n", "var\n \nbegin\n", {{1, 0, 1, "\n", "\n"}}},
      {"line breaks", "a\r\nb\rc\n", "a\nb\nc\n", {{0, 0, 0, "\r\n", "\n"}, {1, 0, 0, "\r", "\n"}}},
      {"a last line without a break", "a\nb", "a\nb\n", {{1, 0, 0, "", "\n"}}},
      {"both at once", "  a\r\n", " a\n", {{0, 2, 1, "\r\n", "\n"}}},
      {"a tab ends the leading spaces", "  \tx\n", "\tx\n", {{0, 2, 0, "\n", "\n"}}},
      {"lines the result lacks count as unchanged", "a\n b\n", "a\n", {}},
  };
  for (const ChangedLinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<LineChange> changes = ChangedLines(c.original, c.formatted);
    ASSERT_EQ(changes.size(), c.changes.size());
    for (std::size_t i = 0; i < changes.size(); ++i) {
      EXPECT_EQ(changes[i].index, c.changes[i].index);
      EXPECT_EQ(changes[i].spaces, c.changes[i].spaces);
      EXPECT_EQ(changes[i].wantedSpaces, c.changes[i].wantedSpaces);
      EXPECT_EQ(changes[i].lineBreak, c.changes[i].lineBreak);
      EXPECT_EQ(changes[i].wantedLineBreak, c.changes[i].wantedLineBreak);
    }
  }
}

TEST(LeadingSpaces, CountsOnlyCharacter32) {
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"", 0}, {"x", 0}, {"   ", 3}, {"  x ", 2}, {"\t x", 0}, {" \u00a0x", 1},
  };
  for (const auto& [line, spaces] : cases) EXPECT_EQ(LeadingSpaces(line), spaces) << line;
}

}  // namespace
}  // namespace tabrosa
