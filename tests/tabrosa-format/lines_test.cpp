// --lines: only the lines asked for get new leading spaces, exactly those of the whole pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_test_support.h"
#include "tree_test_support.h"

namespace tabrosa::cli::testing {
namespace {

// kUnformatted's lines: "begin", "x := 1;", "   if x > 0 then", "y := 2;", "end;".
struct LinesCase {
  std::vector<std::string> ranges;
  std::string expected;
};

TEST(Lines, OnlyTheLinesInTheRangesChange) {
  const std::vector<LinesCase> cases = {
      {{"--lines=2:2"}, "begin\n x := 1;\n   if x > 0 then\ny := 2;\nend;\n"},
      {{"--lines=3:4"}, "begin\nx := 1;\n if x > 0 then\n  y := 2;\nend;\n"},
      {{"--lines=4:4", "--lines", "2:2"}, "begin\n x := 1;\n   if x > 0 then\n  y := 2;\nend;\n"},
      {{"--lines=1:5"}, kFormatted},
      {{"--lines=3:999999"}, "begin\nx := 1;\n if x > 0 then\n  y := 2;\nend;\n"},
      {{"--lines=6:9"}, kUnformatted},
      // As editor plugins write a range.
      {{"--lines=3-4"}, "begin\nx := 1;\n if x > 0 then\n  y := 2;\nend;\n"},
      {{"--start-line=2", "--end-line=2"}, "begin\n x := 1;\n   if x > 0 then\ny := 2;\nend;\n"},
      {{"--start-line=4", "--end-line=4", "--start-line=2", "--end-line=2"},
       "begin\n x := 1;\n   if x > 0 then\n  y := 2;\nend;\n"},
      {{"--start-line=3"}, "begin\nx := 1;\n if x > 0 then\n  y := 2;\nend;\n"},
      {{"--end-line=2"}, "begin\n x := 1;\n   if x > 0 then\ny := 2;\nend;\n"},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.ranges));
    const ProgramResult result = RunFormatProgram(c.ranges, kUnformatted);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, c.expected);
  }
}

// Every line keeps its own break, even where the file mixes them; a byte-order mark stays.
TEST(Lines, KeepsEachLinesBreak) {
  const std::string mixed = kBom + "begin\r\nx;\ny;\rend;";
  const ProgramResult result = RunFormatProgram({"--lines=2:4"}, mixed);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, kBom + "begin\r\n x;\n y;\rend;");
}

// A range formats as the whole pass does, lines after it included.
TEST(Lines, RangesGiveTheLinesOfTheWholePass) {
  const std::string sample = SampleUnit();
  const std::string whole = SampleUnitFormatted();
  for (const char* range : {"1:34", "5:9", "20:28", "30:30"}) {
    SCOPED_TRACE(range);
    const ProgramResult result = RunFormatProgram({std::string("--lines=") + range}, sample);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto lines = [](const std::string& text) {
      std::vector<std::string> split;
      std::size_t start = 0;
      for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos;
           start = end + 2) {
        split.push_back(text.substr(start, end - start));
      }
      return split;
    };
    const std::vector<std::string> got = lines(result.out);
    const std::vector<std::string> original = lines(sample);
    const std::vector<std::string> formatted = lines(whole);
    ASSERT_EQ(got.size(), 34u);
    const auto colon = std::string(range).find(':');
    const std::size_t first = std::stoul(std::string(range).substr(0, colon));
    const std::size_t last = std::stoul(std::string(range).substr(colon + 1));
    for (std::size_t i = 0; i < got.size(); ++i) {
      const bool inRange = i + 1 >= first && i + 1 <= last;
      EXPECT_EQ(got[i], inRange ? formatted[i] : original[i]) << "line " << i + 1;
    }
  }
}

class LinesCommand : public TreeTest {};

TEST_F(LinesCommand, WorksWithInPlaceCheckAndDiff) {
  Put("unit.pas", kUnformatted);

  // Line 1 is formatted already: nothing to do there.
  EXPECT_EQ(Run({"--check", "--lines=1:1", "unit.pas"}).exitCode, 0);
  const ProgramResult checked = Run({"--check", "--lines=4:4", "unit.pas"});
  EXPECT_EQ(checked.exitCode, 1);
  EXPECT_EQ(checked.out, "unit.pas\n");

  const ProgramResult diff = Run({"--diff", "--lines=4:4", "unit.pas"});
  EXPECT_EQ(diff.exitCode, 1);
  EXPECT_EQ(diff.out,
            "--- a/unit.pas\n+++ b/unit.pas\n@@ -1,5 +1,5 @@\n begin\n x := 1;\n    if x > 0 "
            "then\n-y := 2;\n+  y := 2;\n end;\n");

  const ProgramResult rewritten = Run({"-i", "--lines=4:4", "unit.pas"});
  EXPECT_EQ(rewritten.exitCode, 0) << rewritten.err;
  EXPECT_EQ(Read("unit.pas"), "begin\nx := 1;\n   if x > 0 then\n  y := 2;\nend;\n");
}

TEST_F(LinesCommand, AFolderIsNoOneFile) {
  Put("src/unit.pas", kUnformatted);
  const ProgramResult result = Run({"--lines=1:2", "src"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "tabrosa-format: --lines applies to one file, and 'src' is a folder\n");
}

}  // namespace
}  // namespace tabrosa::cli::testing
