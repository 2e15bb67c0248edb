// --diff: a patch that git apply and patch -p1 turn into what --in-place writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "command_test_support.h"
#include "tree_test_support.h"

namespace tabrosa::cli::testing {
namespace {

namespace fs = std::filesystem;

// Files whose diffs are easy to get wrong, beside plain ones.
void MakeTree(const fs::path& root) {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"tree/lf.pas", kUnformatted},
      {"tree/crlf.pas", WithBreaks(kUnformatted, "\r\n")},
      {"tree/lone-cr.pas", WithBreaks(kUnformatted, "\r")},
      {"tree/no-last-break.pas", kUnformatted.substr(0, kUnformatted.size() - 1)},
      {"tree/bom.pas", kBom + "  " + kUnformatted},
      {"tree/done.pas", kFormatted},
      {"tree/my unit.pas", kUnformatted},
      {"tree/tab\tname.pas", kUnformatted},
      {"tree/sub/sample.pas", SampleUnit()},
  };
  for (const auto& [name, bytes] : files) {
    fs::create_directories((root / name).parent_path());
    WriteBytes(root / name, bytes);
  }
}

struct ToolRun {
  std::string name;
  std::vector<std::string> command;  // the diff comes on standard input
};

TEST(Diff, AppliesWithGitApplyAndPatchToWhatInPlaceWrites) {
  ScratchFolder expected;
  MakeTree(expected.Path());
  ProgramRun inPlace;
  inPlace.args = {"-i", "tree"};
  inPlace.workingDirectory = expected.Path().string();
  ASSERT_EQ(RunFormatProgram(inPlace).exitCode, 0);

  for (const ToolRun& tool : {ToolRun{"git apply", {"git", "apply", "-"}},
                              ToolRun{"patch -p1", {"patch", "-p1", "--quiet"}}}) {
    SCOPED_TRACE(tool.name);
    ScratchFolder folder;
    MakeTree(folder.Path());
    ProgramRun diffRun;
    diffRun.args = {"--diff", "tree"};
    diffRun.workingDirectory = folder.Path().string();
    const ProgramResult diff = RunFormatProgram(diffRun);
    ASSERT_EQ(diff.exitCode, 1) << diff.err;
    EXPECT_EQ(diff.err, "");

    ProgramRun apply;
    apply.program = tool.command.front();
    apply.args.assign(tool.command.begin() + 1, tool.command.end());
    apply.standardInput = diff.out;
    apply.workingDirectory = folder.Path().string();
    const ProgramResult applied = RunFormatProgram(apply);
    if (applied.exitCode == 127) GTEST_SKIP() << tool.name << " is not installed";
    ASSERT_EQ(applied.exitCode, 0) << applied.out << applied.err << diff.out;
    EXPECT_TRUE(TreeContent(folder.Path() / "tree") == TreeContent(expected.Path() / "tree"));
  }
}

class DiffCommand : public TreeTest {};

TEST_F(DiffCommand, WritesNothingAndExitsWithOneOnlyForAChange) {
  Put("todo.pas", kUnformatted);
  Put("done.pas", kFormatted);

  const ProgramResult changed = Run({"--diff", "done.pas", "todo.pas"});
  EXPECT_EQ(changed.exitCode, 1);
  EXPECT_EQ(changed.out,
            "--- a/todo.pas\n+++ b/todo.pas\n@@ -1,5 +1,5 @@\n begin\n-x := 1;\n-   if x > 0 "
            "then\n-y := 2;\n+ x := 1;\n+ if x > 0 then\n+  y := 2;\n end;\n");
  EXPECT_EQ(Read("todo.pas"), kUnformatted);

  const ProgramResult clean = Run({"--diff", "done.pas"});
  EXPECT_EQ(clean.exitCode, 0);
  EXPECT_EQ(clean.out, "");

  const ProgramResult standardInput = Run({"--diff"}, "begin\nx;\nend;\n");
  EXPECT_EQ(standardInput.exitCode, 1);
  EXPECT_EQ(standardInput.out,
            "--- a/<stdin>\n+++ b/<stdin>\n@@ -1,3 +1,3 @@\n begin\n-x;\n+ x;\n end;\n");
}

}  // namespace
}  // namespace tabrosa::cli::testing
