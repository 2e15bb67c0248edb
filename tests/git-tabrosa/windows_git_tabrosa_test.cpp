// git-tabrosa with Git for Windows: a working tree with CR LF line breaks, as core.autocrlf
// makes it, keeps them, and only the changed lines are re-indented. Built only for Windows;
// skipped where git.exe is not on PATH (Wine has none).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/command_test_support.h"
#include "tests/support/tree_test_support.h"

namespace tabrosa::cli::testing {
namespace {

class WindowsGitTabrosa : public TreeTest {
 protected:
  void SetUp() override {
    try {
      if (RunIn({"git", "--version"}).exitCode != 0) GTEST_SKIP() << "git does not run";
    } catch (const std::runtime_error&) {
      GTEST_SKIP() << "git.exe is not on PATH";
    }
    Git({"init", "-q", "."});
    Git({"config", "core.autocrlf", "true"});
  }

  ProgramResult RunIn(std::vector<std::string> command) const {
    ProgramRun run;
    run.program = command.front();
    run.args.assign(command.begin() + 1, command.end());
    run.workingDirectory = folder_.Path().string();
    // Only this test's settings count, whatever the user's or the system's are.
    run.environment = {"GIT_CONFIG_NOSYSTEM=1",     "GIT_CONFIG_GLOBAL=NUL",
                       "GIT_AUTHOR_NAME=tester",    "GIT_AUTHOR_EMAIL=tester",
                       "GIT_COMMITTER_NAME=tester", "GIT_COMMITTER_EMAIL=tester"};
    return RunFormatProgram(run);
  }
  void Git(std::vector<std::string> args) const {
    args.insert(args.begin(), "git");
    const ProgramResult result = RunIn(args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
  }
};

TEST_F(WindowsGitTabrosa, ReindentsChangedLinesAndKeepsCrLf) {
  Put("unit.pas", WithBreaks("begin\nx := 1;\nend;\n", "\r\n"));
  Git({"add", "-A"});
  Git({"commit", "-q", "-m", "first"});
  Put("unit.pas", WithBreaks("begin\nx := 1;\ny := 2;\nend;\n", "\r\n"));
  const ProgramResult result = RunIn({TABROSA_GIT_TABROSA_BINARY});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "unit.pas\n");
  EXPECT_EQ(Read("unit.pas"), WithBreaks("begin\nx := 1;\n y := 2;\nend;\n", "\r\n"));
}

}  // namespace
}  // namespace tabrosa::cli::testing
