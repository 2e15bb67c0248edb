// git-tabrosa wherever git is set up against it: variables of the environment and settings
// that change what git writes, a repository git refuses, one it cannot open, an index
// another git holds, a working tree whose folder name holds a line break. Each case either
// re-indents the one line added to a.pas and nothing else, or changes nothing and passes on,
// after its own words, all that git says of the fault. Built for Windows too, where it needs
// git.exe on PATH (Wine has none).
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/environment.h"
#include "tests/support/run_program.h"
#include "tests/support/tree_test_support.h"

namespace tabrosa::cli::testing {
namespace {

namespace fs = std::filesystem;

const std::string kCommitted = "begin\nif a then\nbegin\nx;\nend;\nend.\n";
const std::string kChanged = "begin\nif a then\nbegin\nx;\ny;\nend;\nend.\n";
const std::string kReindented = "begin\nif a then\nbegin\nx;\n   y;\nend;\nend.\n";

struct HostileCase {
  const char* name;
  // "NAME=value" for git-tabrosa, and so for the git it runs; "{top}" stands for the
  // repository's folder.
  std::vector<std::string> environment = {};
  std::string repository = "repo";  // its folder in the scratch folder
  std::string runIn = {};           // where git-tabrosa runs, if not there
  bool staged = true;         // --staged, with the change staged; else the working tree's change
  bool skipWorktree = false;  // a.pas's index entry is so flagged, and must stay so
  bool caseTwin = false;      // A.pas is tracked beside it, and stays as it is
  bool indexLocked = false;   // another git holds the index
  std::string decoy = {};     // a folder outside the repository whose own a.pas stays as it is
  // What git-tabrosa says before git's message, when it must fail: then `gitSays` is a git
  // command that, run the same way, meets the same fault, and its message is the one
  // expected.
  std::string words = {};
  std::vector<std::string> gitSays = {};
};

void PrintTo(const HostileCase& c, std::ostream* out) {
  *out << c.name;
}

class HostileGit : public TreeTest, public ::testing::WithParamInterface<HostileCase> {
 protected:
  void SetUp() override {
    // Only this test's settings count, whatever the user's or the system's are.
    SetVariable("GIT_CONFIG_NOSYSTEM", "1");
#ifdef _WIN32
    SetVariable("GIT_CONFIG_GLOBAL", "NUL");
#else
    SetVariable("GIT_CONFIG_GLOBAL", "/dev/null");
#endif
    for (const char* name : {"GIT_DIR", "GIT_WORK_TREE", "GIT_INDEX_FILE"}) RemoveVariable(name);
    for (const char* name :
         {"GIT_AUTHOR_NAME", "GIT_AUTHOR_EMAIL", "GIT_COMMITTER_NAME", "GIT_COMMITTER_EMAIL"}) {
      SetVariable(name, "tester");
    }
    try {
      if (RunIn({"git", "--version"}, "").exitCode != 0) GTEST_SKIP() << "git does not run";
    } catch (const std::runtime_error&) {
      GTEST_SKIP() << "git is not on PATH";
    }
  }

  ProgramResult RunIn(std::vector<std::string> command, const std::string& folder,
                      std::vector<std::string> environment = {}) const {
    ProgramRun run;
    run.program = command.front();
    run.args.assign(command.begin() + 1, command.end());
    run.workingDirectory = (folder_.Path() / folder).string();
    run.environment = std::move(environment);
    return RunFormatProgram(run);
  }
  void Git(std::vector<std::string> args) const {
    args.insert(args.begin(), "git");
    const ProgramResult result = RunIn(args, GetParam().repository);
    ASSERT_EQ(result.exitCode, 0) << ::testing::PrintToString(args) << result.err;
  }
  std::string GitOutput(std::vector<std::string> args) const {
    args.insert(args.begin(), "git");
    return RunIn(args, GetParam().repository).out;
  }
  // The case's variables, with the repository's folder for "{top}".
  std::vector<std::string> CaseEnvironment() const {
    std::vector<std::string> environment = GetParam().environment;
    const std::string top = (folder_.Path() / GetParam().repository).string();
    for (std::string& variable : environment) {
      for (std::size_t at = variable.find("{top}"); at != std::string::npos;
           at = variable.find("{top}", at + top.size())) {
        variable.replace(at, 5, top);
      }
    }
    return environment;
  }
  std::string RunFolder() const {
    return GetParam().runIn.empty() ? GetParam().repository : GetParam().runIn;
  }
  // The file a.pas of the repository.
  std::string Unit() const {
    return GetParam().repository + "/a.pas";
  }
};

TEST_P(HostileGit, ReindentsTheAddedLineOrPassesOnWhatGitSays) {
  const HostileCase& c = GetParam();
#ifdef _WIN32
  if (c.repository.find('\n') != std::string::npos) {
    GTEST_SKIP() << "a Windows name cannot hold a line break";
  }
  if (c.caseTwin) GTEST_SKIP() << "Windows names that differ only in letter case are one file";
#endif
  Put(Unit(), kCommitted);
  if (c.caseTwin) Put(c.repository + "/A.pas", kCommitted);
  if (!c.decoy.empty()) Put(c.decoy + "/a.pas", kCommitted);
  fs::create_directories(folder_.Path() / RunFolder());
  Git({"init", "-q", "."});
  Git({"add", "."});
  Git({"commit", "-q", "-m", "start"});
  Put(Unit(), kChanged);
  if (c.staged) Git({"add", "a.pas"});
  if (c.skipWorktree) Git({"update-index", "--skip-worktree", "a.pas"});
  if (c.indexLocked) Put(c.repository + "/.git/index.lock", "");
  const std::string index = GitOutput({"show", ":a.pas"});

  std::vector<std::string> command = {TABROSA_GIT_TABROSA_BINARY};
  if (c.staged) command.push_back("--staged");
  const ProgramResult result = RunIn(command, RunFolder(), CaseEnvironment());

  if (c.words.empty()) {
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "a.pas\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(Read(Unit()), kReindented);
    EXPECT_EQ(GitOutput({"show", ":a.pas"}), c.staged ? kReindented : index);
  } else {
    std::vector<std::string> git = c.gitSays;
    git.insert(git.begin(), "git");
    const ProgramResult fault = RunIn(git, RunFolder(), CaseEnvironment());
    if (fault.exitCode == 0) GTEST_SKIP() << "this git finds no fault here";
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    // git ends its message with one line break, which the program's own message ends with.
    EXPECT_EQ(result.err, "git-tabrosa: " + c.words + ": " + fault.err);
    EXPECT_EQ(Read(Unit()), kChanged);
    EXPECT_EQ(GitOutput({"show", ":a.pas"}), index);
  }
  EXPECT_EQ(GitOutput({"ls-files", "-v", "a.pas"}), c.skipWorktree ? "S a.pas\n" : "H a.pas\n");
  if (!c.decoy.empty()) {
    EXPECT_EQ(Read(c.decoy + "/a.pas"), kCommitted);
  }
  if (c.caseTwin) {
    EXPECT_EQ(GitOutput({"ls-files", "-v", "A.pas"}), "H A.pas\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileGit,
    ::testing::Values(
        // The working tree's path must be read whole, not up to its first line break, where
        // another folder may be.
        HostileCase{.name = "LineBreakInTheWorkingTreesPath",
                    .repository = "nl/a\nb",
                    .staged = false,
                    .decoy = "nl/a"},
        // The user's repository and working tree, from a folder outside both: index entries
        // are named from there.
        HostileCase{.name = "GitDirAndWorkTreeFromElsewhere",
                    .environment = {"GIT_DIR={top}/.git", "GIT_WORK_TREE={top}"},
                    .runIn = "elsewhere",
                    .skipWorktree = true},
        // Context lines in the patch would be re-indented with --staged, and staged.
        HostileCase{.name = "DiffOptionsInTheEnvironment", .environment = {"GIT_DIFF_OPTS=-u3"}},
        HostileCase{.name = "ExternalDiffInTheEnvironment",
                    .environment = {"GIT_EXTERNAL_DIFF=echo"}},
        // Settings that change the patches of `git diff`, from a folder below the top.
        HostileCase{
            .name = "DiffSettings",
            .environment = {"GIT_CONFIG_COUNT=5", "GIT_CONFIG_KEY_0=diff.noprefix",
                            "GIT_CONFIG_VALUE_0=true", "GIT_CONFIG_KEY_1=diff.mnemonicPrefix",
                            "GIT_CONFIG_VALUE_1=true", "GIT_CONFIG_KEY_2=diff.relative",
                            "GIT_CONFIG_VALUE_2=true", "GIT_CONFIG_KEY_3=color.ui",
                            "GIT_CONFIG_VALUE_3=always", "GIT_CONFIG_KEY_4=diff.external",
                            "GIT_CONFIG_VALUE_4=echo"},
            .runIn = "repo/src"},
        // The one entry whose flags are read must be a.pas's, however the user's pathspecs
        // are read.
        HostileCase{.name = "LiteralPathspecs",
                    .environment = {"GIT_LITERAL_PATHSPECS=1"},
                    .skipWorktree = true},
        HostileCase{.name = "CaseInsensitivePathspecs",
                    .environment = {"GIT_ICASE_PATHSPECS=1"},
                    .skipWorktree = true,
                    .caseTwin = true},
        // The working file, already rewritten, gets its old text back: it still holds what
        // a checkout of the index writes, for the next run to take.
        HostileCase{.name = "IndexLockedByAnotherGit",
                    .indexLocked = true,
                    .words = "cannot stage 'a.pas'",
                    .gitSays = {"update-index", "--refresh"}},
        // git refuses a repository that another user owns, which its test switch pretends.
        HostileCase{.name = "AnotherUsersRepository",
                    .environment = {"GIT_TEST_ASSUME_DIFFERENT_OWNER=1"},
                    .staged = false,
                    .words = "cannot open the git working tree",
                    .gitSays = {"rev-parse", "--show-toplevel"}},
        HostileCase{.name = "NoRepositoryWhereGitDirSays",
                    .environment = {"GIT_DIR={top}/no-such-folder"},
                    .words = "cannot open the git working tree",
                    .gitSays = {"rev-parse", "--show-toplevel"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tabrosa::cli::testing
