// git-tabrosa never loses work: a working file is only overwritten while it holds exactly what
// the index or the commit says it does, and only while it is still the file that was read;
// filters that change the text on its way out of git do not move the lines re-indented; the
// other names of a hard-linked file are named in a warning.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/git-tabrosa/git_repository_fixture.h"
#include "tests/support/command_test_support.h"
#include "tests/support/scratch_folder.h"

namespace tabrosa::cli::testing {
namespace {

namespace fs = std::filesystem;

const std::string kNested = "begin\nif a then\nbegin\nx;\nend;\nend.\n";
const std::string kNestedChanged = "begin\nif a then\nbegin\nxx;\nend;\nend.\n";
const std::string kNestedChangedFormatted = "begin\nif a then\nbegin\n   xx;\nend;\nend.\n";
const std::string kUnstagedRefusal =
    "git-tabrosa: cannot write 'a.pas': it has changes that are not staged; stage or stash them "
    "first, or use --diff\n";

// git compares such a file with its index entry no more, so `git diff-files` sees no change
// in it: the working file's own bytes tell.
struct IgnoredWorkCase {
  const char* name;
  std::vector<std::string> flags;  // for git update-index, one at a time
  const char* tag;                 // what git ls-files -v shows for the entry
};

void PrintTo(const IgnoredWorkCase& c, std::ostream* out) {
  *out << c.name;
}

class StagedWithWorkGitIgnores : public GitTabrosa,
                                 public ::testing::WithParamInterface<IgnoredWorkCase> {};

TEST_P(StagedWithWorkGitIgnores, KeepsTheUnstagedWork) {
  const IgnoredWorkCase& c = GetParam();
  Put("a.pas", kNested);
  Commit("start");
  Put("a.pas", kNestedChanged);
  Git({"add", "a.pas"});
  Put("a.pas", "LOCAL WORK\n");
  for (const std::string& flag : c.flags) Git({"update-index", flag, "a.pas"});

  const ProgramResult result = Tabrosa({"--staged"});

  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, kUnstagedRefusal);
  EXPECT_EQ(Read("a.pas"), "LOCAL WORK\n");
  EXPECT_EQ(GitOutput({"show", ":a.pas"}), kNestedChanged);
}

// Where the working file holds what the index does, both are formatted, and the entry keeps
// its flag.
TEST_P(StagedWithWorkGitIgnores, FormatsAMatchingFileAndKeepsTheFlag) {
  const IgnoredWorkCase& c = GetParam();
  Put("a.pas", kNested);
  Commit("start");
  Put("a.pas", kNestedChanged);
  Git({"add", "a.pas"});
  for (const std::string& flag : c.flags) Git({"update-index", flag, "a.pas"});

  const ProgramResult result = Tabrosa({"--staged"});

  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "a.pas\n");
  EXPECT_EQ(Read("a.pas"), kNestedChangedFormatted);
  EXPECT_EQ(GitOutput({"show", ":a.pas"}), kNestedChangedFormatted);
  EXPECT_EQ(GitOutput({"ls-files", "-v", "a.pas"}), std::string(c.tag) + " a.pas\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StagedWithWorkGitIgnores,
    ::testing::Values(IgnoredWorkCase{"SkipWorktree", {"--skip-worktree"}, "S"},
                      IgnoredWorkCase{"AssumeUnchanged", {"--assume-unchanged"}, "h"},
                      IgnoredWorkCase{"Both", {"--skip-worktree", "--assume-unchanged"}, "s"}),
    [](const auto& info) { return std::string(info.param.name); });

// A working file deleted after its change was staged is an unstaged change too.
TEST_F(GitTabrosa, StagedLeavesADeletedWorkingFileDeleted) {
  Put("a.pas", kNested);
  Commit("start");
  Put("a.pas", kNestedChanged);
  Git({"add", "a.pas"});
  fs::remove(folder_.Path() / "a.pas");

  const ProgramResult result = Tabrosa({"--staged"});

  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err, "git-tabrosa: cannot read 'a.pas': No such file or directory\n");
  EXPECT_FALSE(fs::exists(folder_.Path() / "a.pas"));
  EXPECT_EQ(GitOutput({"show", ":a.pas"}), kNestedChanged);
}

// Another program saves the file after git-tabrosa read it, just before the new file would
// take its place: what it saved stays, and so does the index.
TEST_F(GitTabrosa, LeavesAFileThatChangedWhileItWasFormatted) {
  for (const bool staged : {false, true}) {
    SCOPED_TRACE(staged ? "--staged" : "working tree");
    Put("a.pas", kNested);
    Commit(staged ? "start again" : "start");
    Put("a.pas", kNestedChanged);
    if (staged) Git({"add", "a.pas"});
    const std::string index = GitOutput({"show", ":a.pas"});
    RenamePause pause;

    const ProgramResult result = TabrosaPaused(
        staged ? std::vector<std::string>{"--staged"} : std::vector<std::string>{}, pause, [&] {
          Put("n.pas", "NEW\n");
          fs::rename(folder_.Path() / "n.pas", folder_.Path() / "a.pas");
        });

    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "git-tabrosa: 'a.pas' changed while it was being formatted; left as it is\n");
    EXPECT_EQ(Read("a.pas"), "NEW\n");
    EXPECT_EQ(GitOutput({"show", ":a.pas"}), index);
    EXPECT_EQ(ListFolder(folder_.Path()), ".git\na.pas\n") << "no temporary file left";
  }
}

// Staging fails after the working file was rewritten, and another program saves the file
// meanwhile (here the git that fails, a stand-in for the one on PATH): what it saved stays,
// rather than the old text put back over it, and so does the index.
TEST_F(GitTabrosa, LeavesASaveMadeWhileStagingFailed) {
  Put("a.pas", kNested);
  Commit("start");
  Put("a.pas", kNestedChanged);
  Git({"add", "a.pas"});
  std::string realGit = RunIn({"sh", "-c", "command -v git"}).out;
  realGit.erase(realGit.find_last_not_of('\n') + 1);
  ScratchFolder tools;
  const fs::path git = tools.Path() / "git";
  WriteBytes(git,
             "#!/bin/sh\n"
             "if [ \"$1\" = update-index ] && [ \"$2\" = --cacheinfo ]; then\n"
             "  printf 'SAVED\\n' > a.pas\n"
             "  echo 'fatal: cannot stage now' >&2\n"
             "  exit 128\n"
             "fi\n"
             "exec '" +
                 realGit + "' \"$@\"\n");
  fs::permissions(git, fs::perms::owner_all);
  const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", (tools.Path().string() + ":" + oldPath).c_str(), 1);
  const ProgramResult result = Tabrosa({"--staged"});
  setenv("PATH", oldPath.c_str(), 1);

  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "git-tabrosa: cannot stage 'a.pas': fatal: cannot stage now\n"
            "git-tabrosa: 'a.pas' changed after it was rewritten; left as it is\n");
  EXPECT_EQ(Read("a.pas"), "SAVED\n");
  EXPECT_EQ(GitOutput({"show", ":a.pas"}), kNestedChanged);
}

// A signal while git-tabrosa writes a file: the temporary file goes, the file and the index
// stay as they were, and the program ends as the signal ends it.
TEST_F(GitTabrosa, ASignalWhileWritingLeavesNoTemporaryFile) {
  for (const bool staged : {false, true}) {
    SCOPED_TRACE(staged ? "--staged" : "working tree");
    Put("a.pas", kNested);
    Commit(staged ? "start again" : "start");
    Put("a.pas", kNestedChanged);
    if (staged) Git({"add", "a.pas"});
    RenamePause pause;
    ProgramRun run;
    run.program = TABROSA_GIT_TABROSA_BINARY;
    if (staged) run.args = {"--staged"};
    run.workingDirectory = folder_.Path().string();
    pause.Prepare(run);
    const auto program = StartFormatProgram(run);
    pause.ProgramStarted();
    ASSERT_TRUE(pause.AwaitPause()) << "git-tabrosa never came to write a file";

    ASSERT_TRUE(program->Send(StopSignal::kInterrupt));
    const ProgramResult result = program->Wait();

    EXPECT_EQ(result.signal, SignalNumber(StopSignal::kInterrupt)) << result.err;
    EXPECT_EQ(Read("a.pas"), kNestedChanged);
    EXPECT_EQ(GitOutput({"show", ":a.pas"}), staged ? kNestedChanged : kNested);
    EXPECT_EQ(ListFolder(folder_.Path()), ".git\na.pas\n");
  }
}

// A filter that adds a line on the way out of git: its line numbers count the text without
// it, the working file's with it. The lines re-indented are the working file's own changed
// ones; with --staged, the index's, and the working file gets them as a checkout would.
class FilteredFile : public GitTabrosa {
 protected:
  void SetUp() override {
    GitTabrosa::SetUp();
    if (IsSkipped()) return;
    Git({"config", "filter.header.smudge", "sed '1i// header'"});
    Git({"config", "filter.header.clean", "sed '1d'"});
    Put(".gitattributes", "*.pas filter=header\n");
    Put("a.pas", "// header\n" + kNested);
    Commit("start");
    ASSERT_EQ(GitOutput({"show", "HEAD:a.pas"}), kNested);
    Put("a.pas", "// header\n" + kNestedChanged);
  }
};

TEST_F(FilteredFile, ReindentsTheWorkingFilesOwnChangedLines) {
  const ProgramResult result = Tabrosa({});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "a.pas\n");
  EXPECT_EQ(Read("a.pas"), "// header\n" + kNestedChangedFormatted);
}

TEST_F(FilteredFile, StagedFormatsTheIndexAndWritesItAsACheckoutWould) {
  Git({"add", "a.pas"});
  const ProgramResult result = Tabrosa({"--staged"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(GitOutput({"show", ":a.pas"}), kNestedChangedFormatted);
  EXPECT_EQ(Read("a.pas"), "// header\n" + kNestedChangedFormatted);
  EXPECT_EQ(GitOutput({"status", "--porcelain"}), "M  a.pas\n");
}

// With core.autocrlf, the working file has CR LF where the index has LF: it is what a
// checkout writes, so nothing of it is lost, and it keeps its CR LF.
TEST_F(GitTabrosa, StagedWithAutoCrlfKeepsTheWorkingFilesLineBreaks) {
  Git({"config", "core.autocrlf", "true"});
  Put("a.pas", WithBreaks(kNested, "\r\n"));
  Commit("start");
  Put("a.pas", WithBreaks(kNestedChanged, "\r\n"));
  Git({"add", "a.pas"});

  const ProgramResult result = Tabrosa({"--staged"});

  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(GitOutput({"show", ":a.pas"}), kNestedChangedFormatted);
  EXPECT_EQ(Read("a.pas"), WithBreaks(kNestedChangedFormatted, "\r\n"));
  EXPECT_EQ(GitOutput({"status", "--porcelain"}), "M  a.pas\n");
}

// A renamed file's changed lines are found against its old content, in a detached HEAD too.
TEST_F(GitTabrosa, RenamedFileInADetachedHead) {
  Put("old name.pas", kNested);
  Put("other.pas", kCommitted);
  Commit("start");
  Git({"checkout", "-q", "--detach"});
  Git({"mv", "old name.pas", "new name.pas"});
  Put("new name.pas", kNestedChanged);

  const ProgramResult result = Tabrosa({});

  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "new name.pas\n");
  EXPECT_EQ(Read("new name.pas"), kNestedChangedFormatted);
}

// The other names of the file keep the old text, and a warning says so.
TEST_F(GitTabrosa, WarnsThatTheOtherNamesOfAHardLinkKeepTheOldText) {
  for (const bool staged : {false, true}) {
    SCOPED_TRACE(staged ? "--staged" : "working tree");
    Put("a.pas", kNested);
    Commit(staged ? "start again" : "start");
    Put("a.pas", kNestedChanged);
    if (staged) Git({"add", "a.pas"});
    fs::remove(folder_.Path() / "copy.bak");
    fs::create_hard_link(folder_.Path() / "a.pas", folder_.Path() / "copy.bak");

    const ProgramResult result =
        Tabrosa(staged ? std::vector<std::string>{"--staged"} : std::vector<std::string>{});

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err,
              "git-tabrosa: warning: 'a.pas' had 2 links; the other names keep the old text\n");
    EXPECT_EQ(Read("a.pas"), kNestedChangedFormatted);
    EXPECT_EQ(Read("copy.bak"), kNestedChanged);
  }
}

}  // namespace
}  // namespace tabrosa::cli::testing
