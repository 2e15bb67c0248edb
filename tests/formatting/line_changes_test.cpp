// Which lines formatting changes: leading spaces and line breaks, line by line, the result
// whole or in pieces cut anywhere.
#include "formatting/line_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabrosa {
namespace {

// Runs one table of text pairs through ChangedLines and LineChangeFinder: each pair goes in whole
// and then in pieces of each size from one byte to the length of the formatted text, so a result
// that depends on where the text is cut fails. ChangesInPieces feeds the finder with Take until it
// returns false and then calls Finish. Two more tests pin when the callback runs and how its
// return value ends the pass, and what LeadingSpaces counts.
struct Expected {
  // Counted from 0: {1, 0, 1, "\n", "\n"} is the second line, which has no leading space and
  // should get one.
  std::size_t index;
  std::size_t spaces;
  std::size_t wantedSpaces;
  // Empty where the text ends without a break, as after "b" in "a\nb".
  std::string lineBreak;
  std::string wantedLineBreak;
};

struct ChangedLinesCase {
  std::string name;
  std::string original;
  std::string formatted;
  std::vector<Expected> changes;
};

void ExpectChanges(const std::vector<LineChange>& changes, const std::vector<Expected>& expected) {
  // Ends this function when the sizes differ, so the loop can index both vectors.
  ASSERT_EQ(changes.size(), expected.size());
  for (std::size_t i = 0; i < changes.size(); ++i) {
    EXPECT_EQ(changes[i].index, expected[i].index);
    EXPECT_EQ(changes[i].spaces, expected[i].spaces);
    EXPECT_EQ(changes[i].wantedSpaces, expected[i].wantedSpaces);
    EXPECT_EQ(changes[i].lineBreak, expected[i].lineBreak);
    EXPECT_EQ(changes[i].wantedLineBreak, expected[i].wantedLineBreak);
  }
}

// The changes LineChangeFinder finds in `formatted` handed to it in pieces of `size` bytes.
std::vector<LineChange> ChangesInPieces(std::string_view original, std::string_view formatted,
                                        std::size_t size) {
  std::vector<LineChange> changes;
  LineChangeFinder finder(original, [&](const LineChange& change) {
    changes.push_back(change);
    return true;
  });
  for (std::size_t at = 0; at < formatted.size(); at += size) {
    if (!finder.Take(formatted.substr(at, size))) break;
  }
  // A result that ends in a lone CR is settled only here, since until then an LF could still
  // follow and make it a CR LF.
  finder.Finish();
  return changes;
}

TEST(ChangedLines, NamesEachLineThatDiffers) {
  // A line whose text differs is listed even when its spaces and break agree: " xy" against " xz"
  // gives {0, 1, 1}. Lines that only one of the two texts has give no entry.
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
      {"lines the original lacks are not compared", "a\n", "a\n b\n", {}},
      {"a CR LF cut in two", "a\r\nb\r\n", "a\r\n b\r\n", {{1, 0, 1, "\r\n", "\r\n"}}},
      {"a lone CR at the end", "a\r", "a\n", {{0, 0, 0, "\r", "\n"}}},
      {"a break added at the end", "a", "a\r", {{0, 0, 0, "", "\r"}}},
      {"more spaces than the original line has", "  x\n", "      x\n", {{0, 2, 6, "\n", "\n"}}},
      {"a line of spaces only", "   \n", "  \n", {{0, 3, 2, "\n", "\n"}}},
      {"same spaces, other text", " xy\n", " xz\n", {{0, 1, 1, "\n", "\n"}}},
      {"the original line longer", " xyz\n", " xy\n", {{0, 1, 1, "\n", "\n"}}},
      {"many spaces", "x\n", std::string(100, ' ') + "x\n", {{0, 0, 100, "\n", "\n"}}},
  };
  for (const ChangedLinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectChanges(ChangedLines(c.original, c.formatted), c.changes);
    // The same, the result handed on in pieces of every size.
    for (std::size_t size = 1; size <= c.formatted.size(); ++size) {
      SCOPED_TRACE("pieces of " + std::to_string(size));
      ExpectChanges(ChangesInPieces(c.original, c.formatted, size), c.changes);
    }
  }
}

// A change is handed on as soon as its line has ended, and no more is made once the finder
// is told that no more is wanted, or once the original has no more lines.
TEST(LineChangeFinder, HandsOnEachChangeAsItsLineEnds) {
  std::vector<std::size_t> lines;
  LineChangeFinder finder("a\nb\nc\n", [&](const LineChange& change) {
    lines.push_back(change.index);
    return change.index < 1;
  });
  EXPECT_TRUE(finder.Take(" a"));
  EXPECT_TRUE(lines.empty()) << "not before the line has ended";
  EXPECT_TRUE(finder.Take("\n b"));
  EXPECT_EQ(lines, std::vector<std::size_t>{0});
  EXPECT_FALSE(finder.Take("\n c\n")) << "no more wanted after line 1";
  EXPECT_EQ(lines, (std::vector<std::size_t>{0, 1}));
  // Finish repeats the stop the callback asked for. Where only the original ran out of lines, as
  // below, it returns true although Take returned false.
  EXPECT_FALSE(finder.Finish());

  LineChangeFinder shorter("a\n", [](const LineChange&) { return true; });
  EXPECT_FALSE(shorter.Take("a\nb\n")) << "the original has no more lines";
  EXPECT_TRUE(shorter.Finish());
}

TEST(LeadingSpaces, CountsOnlyCharacter32) {
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"", 0}, {"x", 0}, {"   ", 3}, {"  x ", 2}, {"\t x", 0}, {" \u00a0x", 1},
  };
  for (const auto& [line, spaces] : cases) EXPECT_EQ(LeadingSpaces(line), spaces) << line;
}

}  // namespace
}  // namespace tabrosa
