// A folder given as FILE stands for its source files in every mode, and --ext chooses them.
// Which files a walk takes and in which order is the walker's, tested in tests/selection/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/command_test_support.h"
#include "tests/support/tree_test_support.h"

namespace tabrosa::cli::testing {
namespace {

namespace fs = std::filesystem;

class FolderArgument : public TreeTest {
 protected:
  // src/ with sources at two levels, and beside them what a walk must pass over.
  void SetUp() override {
    for (const char* name : {"src/b.pas", "src/A.PAS", "src/sub/c.inc", "src/notes.txt",
                             "src/.git/x.pas", "src/.hidden.pas"}) {
      Put(name, kUnformatted);
    }
    fs::create_directory_symlink("sub", folder_.Path() / "src/link");
    fs::create_directory_symlink("..", folder_.Path() / "src/sub/loop");
    fs::create_symlink("b.pas", folder_.Path() / "src/linked.pas");
  }
};

TEST_F(FolderArgument, WorksInEveryMode) {
  const ProgramResult printed = Run({"src"});
  EXPECT_EQ(printed.exitCode, 0) << printed.err;
  EXPECT_EQ(printed.out, kFormatted + kFormatted + kFormatted);

  const ProgramResult stats = Run({"--stats", "src/"});
  EXPECT_EQ(stats.exitCode, 0) << stats.err;
  EXPECT_EQ(std::count(stats.out.begin(), stats.out.end(), '\n'), 3 * 31);

  const ProgramResult diff = Run({"--diff", "./src"});
  EXPECT_EQ(diff.exitCode, 1) << diff.err;
  EXPECT_TRUE(diff.out.starts_with("--- a/src/A.PAS\n+++ b/src/A.PAS\n@@ ")) << diff.out;
  EXPECT_TRUE(Contains(diff.out, "+++ b/src/b.pas\n")) << diff.out;
  EXPECT_TRUE(Contains(diff.out, "+++ b/src/sub/c.inc\n")) << diff.out;

  const ProgramResult rewritten = Run({"-i", "src"});
  EXPECT_EQ(rewritten.exitCode, 0) << rewritten.err;
  EXPECT_EQ(rewritten.out, "");
  for (const char* name : {"src/A.PAS", "src/b.pas", "src/sub/c.inc"}) {
    EXPECT_EQ(Read(name), kFormatted) << name;
  }
  for (const char* name : {"src/notes.txt", "src/.git/x.pas", "src/.hidden.pas"}) {
    EXPECT_EQ(Read(name), kUnformatted) << name;
  }
  EXPECT_TRUE(fs::is_symlink(folder_.Path() / "src/linked.pas"));
  EXPECT_EQ(Run({"--check", "src"}).exitCode, 0);
}

TEST_F(FolderArgument, ExtReplacesTheExtensionsSearchedFor) {
  const ProgramResult result = Run({"--check", "--ext=TXT,inc", "src"});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_EQ(result.out, "src/notes.txt\nsrc/sub/c.inc\n");
}

TEST_F(FolderArgument, AnEmptyFolderIsNoProblem) {
  fs::create_directory(folder_.Path() / "empty");
  const ProgramResult result = Run({"--check", "empty"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
}

}  // namespace
}  // namespace tabrosa::cli::testing
