// --lines: the option in both spellings and repeated, with every mode, and its messages. Which
// lines change and how is tested in tests/formatting/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/command_test_support.h"
#include "tests/support/tree_test_support.h"

namespace tabrosa::cli::testing {
namespace {

// kUnformatted's lines: "begin", "x := 1;", "   if x > 0 then", "y := 2;", "end;".
TEST(Lines, TakesEveryRangeGiven) {
  const ProgramResult result = RunFormatProgram({"--lines=4:4", "--lines", "2:2"}, kUnformatted);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "begin\n x := 1;\n   if x > 0 then\n  y := 2;\nend;\n");
}

// Editor plugins write a range START-END, or fill in its two ends apart.
TEST(Lines, TakesTheSpellingsOfEditorPlugins) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--lines=3-4"}, "begin\nx := 1;\n if x > 0 then\n  y := 2;\nend;\n"},
      {{"--start-line=2", "--end-line=2"}, "begin\n x := 1;\n   if x > 0 then\ny := 2;\nend;\n"},
      {{"--start-line=4", "--end-line=4", "--start-line=2", "--end-line=2"},
       "begin\n x := 1;\n   if x > 0 then\n  y := 2;\nend;\n"},
      {{"--start-line=3"}, "begin\nx := 1;\n if x > 0 then\n  y := 2;\nend;\n"},
      {{"--end-line=2"}, "begin\n x := 1;\n   if x > 0 then\ny := 2;\nend;\n"},
  };
  for (const auto& [args, expected] : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const ProgramResult result = RunFormatProgram(args, kUnformatted);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, expected);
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
