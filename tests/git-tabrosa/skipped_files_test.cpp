// Files git-tabrosa leaves alone, each named in a warning: files with unresolved merge
// conflicts, whose markers must stay where `git diff --check` finds them; UTF-16 files, whose
// lines git does not count; files a sparse checkout left out of the working tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/git-tabrosa/git_repository_fixture.h"
#include "tests/support/command_test_support.h"

namespace tabrosa::cli::testing {
namespace {

namespace fs = std::filesystem;

TEST_F(GitTabrosa, SkipsFilesWithMergeConflicts) {
  Put("a.pas", "begin\nx;\nend;\n");
  Put("b.pas", kCommitted);
  Commit("start");
  Git({"checkout", "-q", "-b", "other"});
  Put("a.pas", "begin\ny;\nend;\n");
  Commit("other");
  Git({"checkout", "-q", "-"});
  Put("a.pas", "begin\nz;\nend;\n");
  Commit("main");
  EXPECT_NE(RunIn({"git", "merge", "-q", "other"}).exitCode, 0);
  const std::string conflicted = Read("a.pas");
  ASSERT_TRUE(Contains(conflicted, "\n<<<<<<< ")) << conflicted;
  Put("b.pas", "begin\nx := 1;\nif x > 0 then\ny := 3;\nend;\n");

  for (const bool staged : {false, true}) {
    SCOPED_TRACE(staged ? "--staged" : "working tree");
    if (staged) Git({"add", "b.pas"});
    const ProgramResult result =
        Tabrosa(staged ? std::vector<std::string>{"--staged"} : std::vector<std::string>{});

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err,
              "git-tabrosa: warning: skipped 'a.pas': it has unresolved merge conflicts\n");
    EXPECT_EQ(result.out, staged ? "" : "b.pas\n");
    EXPECT_EQ(Read("a.pas"), conflicted);
  }
  EXPECT_EQ(Read("b.pas"), "begin\nx := 1;\nif x > 0 then\n  y := 3;\nend;\n");
}

TEST_F(GitTabrosa, SkipsUtf16FilesWithAWarning) {
  // "begin\r\nx;\r\nend;\r\n" in UTF-16 LE with its mark.
  const auto utf16 = [](std::string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char c : text) {
      bytes += c;
      bytes += '\0';
    }
    return bytes;
  };
  Put("u.pas", utf16("begin\r\nx;\r\nend;\r\n"));
  Commit("start");
  const std::string changed = utf16("begin\r\nxx;\r\nend;\r\n");
  Put("u.pas", changed);
  const std::string warning =
      "git-tabrosa: warning: skipped 'u.pas': its changed lines cannot be told in UTF-16 text; "
      "'tabrosa-format -i' re-indents it whole\n";

  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {}, {"--diff"}, {"--staged"}, {"--staged", "--diff"}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    if (args.size() == 1 && args[0] == "--staged") Git({"add", "u.pas"});
    const ProgramResult result = Tabrosa(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, warning);
    EXPECT_EQ(Read("u.pas"), changed);
  }
}

// A sparse checkout leaves a file out of the working tree that the index holds.
TEST_F(GitTabrosa, SkipsAFileTheWorkingTreeLeftOut) {
  Put("a.pas", kCommitted);
  Commit("start");
  const std::string staged =
      RunIn({"git", "hash-object", "-w", "--stdin"}, "", "begin\nx := 9;\nend;\n").out;
  Git({"update-index", "--cacheinfo", "100644," + staged.substr(0, staged.find('\n')) + ",a.pas"});
  Git({"update-index", "--skip-worktree", "a.pas"});
  fs::remove(folder_.Path() / "a.pas");

  const ProgramResult result = Tabrosa({});

  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "git-tabrosa: warning: skipped 'a.pas': it is not in the working tree\n");
  EXPECT_FALSE(fs::exists(folder_.Path() / "a.pas"));
}

}  // namespace
}  // namespace tabrosa::cli::testing
