// A git repository in a scratch folder, with settings of its own, for the tests that run the
// built git-tabrosa in it.
#pragma once

#include <stdlib.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/rename_pause.h"
#include "tests/support/run_program.h"
#include "tests/support/tree_test_support.h"

namespace tabrosa::cli::testing {

// A unit whose every line but the first is indented wrongly.
inline const std::string kCommitted = "begin\nx := 1;\nif x > 0 then\ny := 2;\nend;\n";

class GitTabrosa : public TreeTest {
 protected:
  void SetUp() override {
    // Only this test's settings count, whatever the user's or the system's are.
    setenv("GIT_CONFIG_NOSYSTEM", "1", 1);
    setenv("GIT_CONFIG_GLOBAL", "/dev/null", 1);
    for (const char* name : {"GIT_DIR", "GIT_WORK_TREE", "GIT_INDEX_FILE"}) unsetenv(name);
    for (const char* name :
         {"GIT_AUTHOR_NAME", "GIT_AUTHOR_EMAIL", "GIT_COMMITTER_NAME", "GIT_COMMITTER_EMAIL"}) {
      setenv(name, "tester", 1);
    }
    if (RunIn({"git", "--version"}).exitCode != 0) GTEST_SKIP() << "git is not installed";
    Git({"init", "-q", "."});
  }

  ProgramResult RunIn(std::vector<std::string> command, std::string_view folder = "",
                      std::string input = {}) const {
    ProgramRun run;
    run.program = command.front();
    run.args.assign(command.begin() + 1, command.end());
    run.workingDirectory = (folder_.Path() / folder).string();
    run.standardInput = std::move(input);
    return RunFormatProgram(run);
  }
  void Git(std::vector<std::string> args, std::string input = {}) const {
    args.insert(args.begin(), "git");
    const ProgramResult result = RunIn(args, "", std::move(input));
    ASSERT_EQ(result.exitCode, 0) << ::testing::PrintToString(args) << result.err;
  }
  std::string GitOutput(std::vector<std::string> args) const {
    args.insert(args.begin(), "git");
    return RunIn(args).out;
  }
  ProgramResult Tabrosa(std::vector<std::string> args, std::string_view folder = "") const {
    args.insert(args.begin(), TABROSA_GIT_TABROSA_BINARY);
    return RunIn(args, folder);
  }
  // Runs git-tabrosa with `args`, stops it where `pause` says, does `meanwhile` and lets it
  // go on.
  template <typename Meanwhile>
  ProgramResult TabrosaPaused(std::vector<std::string> args, RenamePause& pause,
                              Meanwhile meanwhile) const {
    ProgramRun run;
    run.program = TABROSA_GIT_TABROSA_BINARY;
    run.args = std::move(args);
    run.workingDirectory = folder_.Path().string();
    pause.Prepare(run);
    const auto program = StartFormatProgram(run);
    pause.ProgramStarted();
    const bool paused = pause.AwaitPause();
    EXPECT_TRUE(paused) << "git-tabrosa never came to write a file";
    if (paused) meanwhile();
    pause.Resume();
    return program->Wait();
  }
  // Commits everything, even when nothing changed since the last commit.
  void Commit(const std::string& message) {
    Git({"add", "-A"});
    Git({"commit", "-q", "--allow-empty", "-m", message});
  }
};

}  // namespace tabrosa::cli::testing
