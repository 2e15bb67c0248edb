// git-tabrosa in real repositories: only changed lines of tracked Pascal files change, in the
// working tree or, with --staged, in the index.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/git-tabrosa/git_repository_fixture.h"
#include "tests/support/command_test_support.h"
#include "tests/support/tree_test_support.h"

namespace tabrosa::cli::testing {
namespace {

namespace fs = std::filesystem;

// Runs the built git-tabrosa as a process in a scratch repository and compares its exit code,
// output and messages and the files or index it leaves. The usual path is to commit kCommitted,
// whose inner lines lack their indentation, put a version with a few lines changed, run, and check
// that those lines alone gained spaces while their neighbours stayed wrong. Exit code 0 means
// done, 1 that --diff had something to show, 2 an error or a file not written. The last two tests
// do without the fixture, as they need no repository.
TEST_F(GitTabrosa, ReindentsOnlyTheChangedLinesOfTrackedPascalFiles) {
  Put("src/unit.pas", kCommitted);
  Put("src/other.pas", kCommitted);
  Put("notes.txt", "begin\nx;\nend;\n");
  Commit("start");
  // Line 3 changed, line 5 added; lines 2 and 4 stay wrongly indented.
  Put("src/unit.pas", "begin\nx := 1;\nif x > 1 then\ny := 2;\nz := 3;\nend;\n");
  Put("notes.txt", "begin\nx;\ny;\nend;\n");
  Put("src/untracked.pas", kCommitted);

  const ProgramResult result = Tabrosa({});

  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "src/unit.pas\n");
  EXPECT_EQ(result.err, "");
  // Both changed lines get one space, the depth inside "begin": the "if" governs only the "y"
  // statement after it, so "z" is back at one level.
  EXPECT_EQ(Read("src/unit.pas"), "begin\nx := 1;\n if x > 1 then\ny := 2;\n z := 3;\nend;\n");
  EXPECT_EQ(Read("src/other.pas"), kCommitted);
  EXPECT_EQ(Read("notes.txt"), "begin\nx;\ny;\nend;\n");
  EXPECT_EQ(Read("src/untracked.pas"), kCommitted);
  EXPECT_EQ(GitOutput({"diff", "--cached", "--name-only"}), "") << "the index is not touched";
}

TEST_F(GitTabrosa, DiffShowsWhatItWouldWriteAndWritesNothing) {
  Put("a.pas", kCommitted);
  Commit("start");
  Put("a.pas", "begin\nx := 1;\nif x > 0 then\ny := 3;\nend;\n");

  const ProgramResult result = Tabrosa({"--diff"});

  EXPECT_EQ(result.exitCode, 1) << result.err;
  // The first character of each hunk line is the diff's own mark: " x := 1;" is an unchanged line
  // without indentation, and "+  y := 3;" one with two spaces.
  EXPECT_EQ(result.out,
            "--- a/a.pas\n+++ b/a.pas\n@@ -1,5 +1,5 @@\n begin\n x := 1;\n if x > 0 then\n-y := "
            "3;\n+  y := 3;\n end;\n");
  EXPECT_EQ(Read("a.pas"), "begin\nx := 1;\nif x > 0 then\ny := 3;\nend;\n");
  // Letting git apply the output shows that it is a valid patch for the working tree. After that
  // nothing is left to change, so --diff exits with 0.
  Git({"apply", "-"}, result.out);
  EXPECT_EQ(Read("a.pas"), "begin\nx := 1;\nif x > 0 then\n  y := 3;\nend;\n");
  EXPECT_EQ(Tabrosa({"--diff"}).exitCode, 0);
}

TEST_F(GitTabrosa, TakesChangesSinceTheCommitGiven) {
  Put("a.pas", kCommitted);
  Commit("start");
  Put("a.pas", "begin\nx := 2;\nif x > 0 then\ny := 2;\nend;\n");
  Commit("second");
  Put("a.pas", "begin\nx := 2;\nif x > 0 then\ny := 5;\nend;\n");

  EXPECT_EQ(Tabrosa({"HEAD~1"}).exitCode, 0);
  EXPECT_EQ(Read("a.pas"), "begin\n x := 2;\nif x > 0 then\n  y := 5;\nend;\n");

  const ProgramResult unknown = Tabrosa({"no-such-commit"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_EQ(unknown.err, "git-tabrosa: not a commit: 'no-such-commit'\n");
  // Quoted as names are: a line break in it does not split the message.
  EXPECT_EQ(Tabrosa({"no\nsuch"}).err, "git-tabrosa: not a commit: \"no\\nsuch\"\n");
}

TEST_F(GitTabrosa, StagedFormatsTheIndexContentNotTheWorkingTree) {
  Put("a.pas", kCommitted);
  Put("b.pas", kCommitted);
  Commit("start");
  Put("a.pas", "begin\nx := 1;\nif x > 0 then\ny := 4;\nend;\n");
  Put("b.pas", "begin\nx := 1;\nif x > 0 then\ny := 4;\nend;\n");
  Git({"add", "a.pas", "b.pas"});
  // b.pas changes again after staging: its working tree holds more than the index.
  Put("b.pas", "begin\nx := 1;\nif x > 0 then\ny := 4;\nz := 5;\nend;\n");

  // With --diff nothing is written, so b.pas can be shown despite its unstaged line. Its hunk has
  // five lines and no "z := 5;", which shows that the content came from the index.
  const ProgramResult shown = Tabrosa({"--staged", "--diff"});
  EXPECT_EQ(shown.exitCode, 1) << shown.err;
  EXPECT_TRUE(Contains(shown.out,
                       "+++ b/b.pas\n@@ -1,5 +1,5 @@\n begin\n x := 1;\n if x > 0 "
                       "then\n-y := 4;\n+  y := 4;\n end;\n"))
      << shown.out;

  // One refused file does not hold back the other: a.pas is written to both index and working
  // tree, b.pas to neither, and the exit code is still 2.
  const ProgramResult result = Tabrosa({"--staged"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "a.pas\n");
  EXPECT_EQ(result.err,
            "git-tabrosa: cannot write 'b.pas': it has changes that are not staged; stage or "
            "stash them first, or use --diff\n");
  const std::string formatted = "begin\nx := 1;\nif x > 0 then\n  y := 4;\nend;\n";
  EXPECT_EQ(GitOutput({"show", ":a.pas"}), formatted);
  EXPECT_EQ(Read("a.pas"), formatted);
  EXPECT_EQ(GitOutput({"diff", "--name-only"}), "b.pas\n") << "a.pas: index and tree agree";
  EXPECT_EQ(GitOutput({"show", ":b.pas"}), "begin\nx := 1;\nif x > 0 then\ny := 4;\nend;\n");
  EXPECT_EQ(Read("b.pas"), "begin\nx := 1;\nif x > 0 then\ny := 4;\nz := 5;\nend;\n");
}

TEST_F(GitTabrosa, WorksFromASubfolderWithPathspecs) {
  Put("src/a.pas", kCommitted);
  Put("src/b.pas", kCommitted);
  Commit("start");
  Put("src/a.pas", "begin\nx := 1;\nif x > 0 then\ny := 6;\nend;\n");
  Put("src/b.pas", "begin\nx := 1;\nif x > 0 then\ny := 6;\nend;\n");
  Git({"add", "-A"});

  // The pathspec counts from the folder the program runs in, while the printed name starts at the
  // root of the repository: "a.pas" given in src comes out as "src/a.pas".
  const ProgramResult result = Tabrosa({"--staged", "--", "a.pas"}, "src");

  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "src/a.pas\n");
  EXPECT_EQ(Read("src/a.pas"), "begin\nx := 1;\nif x > 0 then\n  y := 6;\nend;\n");
  EXPECT_EQ(GitOutput({"show", ":src/a.pas"}), Read("src/a.pas"));
  EXPECT_EQ(Read("src/b.pas"), "begin\nx := 1;\nif x > 0 then\ny := 6;\nend;\n");
}

TEST_F(GitTabrosa, BeforeTheFirstCommitEveryTrackedLineIsNew) {
  Put("a.pas", kCommitted);
  Put("untracked.pas", kCommitted);
  // Adding to the index is enough to make a.pas tracked; untracked.pas is left out and must stay
  // as it is.
  Git({"add", "a.pas"});
  EXPECT_EQ(Tabrosa({}).exitCode, 0);
  EXPECT_EQ(Read("a.pas"), "begin\n x := 1;\n if x > 0 then\n  y := 2;\nend;\n");
  EXPECT_EQ(Read("untracked.pas"), kCommitted);
}

TEST_F(GitTabrosa, RemovedLinesAloneChangeNothing) {
  Put("a.pas", kCommitted);
  Commit("start");
  // Only the "if" line is gone, so the diff has no new lines to indent, and the wrongly indented
  // lines around the gap stay.
  Put("a.pas", "begin\nx := 1;\ny := 2;\nend;\n");
  const ProgramResult result = Tabrosa({});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(Read("a.pas"), "begin\nx := 1;\ny := 2;\nend;\n");
}

// git counts lines at LF only; the formatter also ends them at a lone CR.
TEST_F(GitTabrosa, LoneCrLinesCountAsGitCountsThem) {
  Put("a.pas", "begin\rx;\r\nbegin\ny;\nend;\nend;\n");
  Commit("start");
  Put("a.pas", "begin\rx;\r\nbegin\ny;\nz;\nend;\nend;\n");
  EXPECT_EQ(Tabrosa({}).exitCode, 0);
  EXPECT_EQ(Read("a.pas"), "begin\rx;\r\nbegin\ny;\n  z;\nend;\nend;\n");
}

// Printed as tabrosa-format prints names: quoted as git quotes them, or raw and ended by NUL
// with -z. Messages quote them the same way.
TEST_F(GitTabrosa, PrintsNamesQuotedOrEndedByNul) {
  using namespace std::string_literals;
  const std::vector<std::string> names = {"n\nl.pas", "my \"q\" unit.pas", "plain name.pas"};
  for (const std::string& name : names) Put(name, kCommitted);
  Commit("start");
  const auto change = [&] {
    for (const std::string& name : names)
      Put(name, "begin\nx := 3;\nif x > 0 then\ny := 2;\nend;\n");
  };
  change();
  const ProgramResult quoted = Tabrosa({});
  EXPECT_EQ(quoted.exitCode, 0) << quoted.err;
  // The names come sorted, not in the order of the vector above.
  EXPECT_EQ(quoted.out, "\"my \\\"q\\\" unit.pas\"\n\"n\\nl.pas\"\nplain name.pas\n");

  change();
  const ProgramResult raw = Tabrosa({"-z"});
  EXPECT_EQ(raw.exitCode, 0) << raw.err;
  // The s suffix keeps the whole length; as a plain C string the literal would end at its first
  // NUL.
  EXPECT_EQ(raw.out, "my \"q\" unit.pas\0n\nl.pas\0plain name.pas\0"s);

  change();
  Git({"add", "-A"});
  // Written after "git add", so the working tree differs from the index and --staged refuses the
  // file. The pathspec "n*" keeps the two other files out of the run.
  Put("n\nl.pas", "begin\nx := 4;\nend;\n");
  const ProgramResult refused = Tabrosa({"--staged", "--", "n*"});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.err,
            "git-tabrosa: cannot write \"n\\nl.pas\": it has changes that are not staged; stage "
            "or stash them first, or use --diff\n");
}

TEST_F(GitTabrosa, RunsAsAGitCommand) {
  Put("a.pas", kCommitted);
  Commit("start");
  Put("a.pas", "begin\nx := 7;\nif x > 0 then\ny := 2;\nend;\n");
  // git runs "git tabrosa" by finding a program named git-tabrosa on PATH, so the folder of the
  // built one goes first.
  const std::string path = fs::path(TABROSA_GIT_TABROSA_BINARY).parent_path().string() + ":" +
                           (getenv("PATH") ? getenv("PATH") : "");
  // Copied before setenv, which may invalidate the pointer getenv gave, and put back right after
  // the run, since the tests of one process share its environment.
  const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", path.c_str(), 1);
  const ProgramResult result = RunIn({"git", "tabrosa", "--diff"});
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_TRUE(Contains(result.out, "+ x := 7;\n")) << result.out;
}

TEST(GitTabrosaOutside, ARepositoryIsNeeded) {
  ScratchFolder folder;
  // Stops git's search upwards at the parent of the scratch folder, so a repository further up
  // cannot be found and make the run succeed.
  setenv("GIT_CEILING_DIRECTORIES", folder.Path().parent_path().c_str(), 1);
  ProgramRun run;
  run.program = TABROSA_GIT_TABROSA_BINARY;
  run.workingDirectory = folder.Path().string();
  const ProgramResult result = RunFormatProgram(run);
  // Removed before the checks, so that it does not reach later tests in this process.
  unsetenv("GIT_CEILING_DIRECTORIES");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  // The program's own prefix comes first, then git's message as git words it.
  EXPECT_EQ(result.err,
            "git-tabrosa: cannot open the git working tree: fatal: not a git repository (or any "
            "of the parent directories): .git\n");
}

TEST(GitTabrosaOutside, UsageErrorsExitWithTwoAndAHint) {
  ProgramRun run;
  run.program = TABROSA_GIT_TABROSA_BINARY;
  run.args = {"--in-place"};
  const ProgramResult result = RunFormatProgram(run);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err,
            "git-tabrosa: unknown option '--in-place'\nTry 'git tabrosa --help' for more "
            "information.\n");
  // The same run is used again with other arguments. Help that was asked for goes to standard
  // output with exit code 0, while the usage error above went to standard error with 2.
  run.args = {"--help"};
  const ProgramResult help = RunFormatProgram(run);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: git tabrosa ")) << help.out;
}

}  // namespace
}  // namespace tabrosa::cli::testing
