// The lines a text adds to another, as git would mark them: whole lines ended by LF, the
// fewest that explain the change, and never fewer than changed.
#include "git-tabrosa/line_diff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabrosa::cli {
namespace {

std::string Describe(const std::vector<LineRange>& ranges) {
  std::string text;
  for (const LineRange& range : ranges) {
    text += std::to_string(range.first) + "-" + std::to_string(range.last) + " ";
  }
  return text;
}

TEST(AddedLines, AreTheLinesAShortestEditAdds) {
  struct Case {
    const char* name;
    std::string before;
    std::string after;
    const char* added;
  };
  const std::vector<Case> cases = {
      {"equal", "a\nb\n", "a\nb\n", ""},
      {"both empty", "", "", ""},
      {"all new", "", "a\nb\n", "1-2 "},
      {"all gone", "a\nb\n", "", ""},
      {"one changed", "a\nb\nc\n", "a\nB\nc\n", "2-2 "},
      {"one inserted", "a\nc\n", "a\nb\nc\n", "2-2 "},
      {"only removed", "a\nb\nc\n", "a\nc\n", ""},
      {"changed and added", "begin\nx := 1;\nif x > 0 then\ny := 2;\nend;\n",
       "begin\nx := 1;\nif x > 1 then\ny := 2;\nz := 3;\nend;\n", "3-3 5-5 "},
      {"at both ends", "a\nb\nc\n", "X\nb\nY\n", "1-1 3-3 "},
      {"moved up", "a\nb\nc\nd\n", "d\na\nb\nc\n", "1-1 "},
      {"last line without LF differs", "a\nb", "a\nb\n", "2-2 "},
      {"CR stays part of its line", "a\r\nb\r\n", "a\r\nb\n", "2-2 "},
      {"a header line added by a filter", "begin\nx;\nend.\n", "// header\nbegin\nxx;\nend.\n",
       "1-1 3-3 "},
      {"interleaved", "1\n2\n3\n4\n5\n6\n", "1\nA\n3\nB\n5\nC\n", "2-2 4-4 6-6 "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(AddedLines(c.before, c.after)), c.added) << c.name;
  }
}

// Beyond the edits it searches, the comparison still ends, and still marks every added line.
TEST(AddedLines, EndsOnTextsThatDifferEverywhere) {
  std::string before;
  std::string after;
  for (int i = 0; i < 20000; ++i) {
    before += "old " + std::to_string(i) + "\n";
    after += (i % 7 == 0 ? "old " : "new ") + std::to_string(i) + "\n";
  }
  const std::vector<LineRange> added = AddedLines(before, after);
  std::vector<bool> marked(20001, false);
  for (const LineRange& range : added) {
    for (std::size_t line = range.first; line <= range.last; ++line) marked[line] = true;
  }
  for (int i = 0; i < 20000; ++i) {
    if (i % 7 != 0) {
      EXPECT_TRUE(marked[static_cast<std::size_t>(i) + 1]) << i;
    }
  }
}

}  // namespace
}  // namespace tabrosa::cli
