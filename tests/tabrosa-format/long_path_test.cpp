// Folders whose path is longer than PATH_MAX: the command takes such a path, walks a folder
// that holds such a tree, and --check and --project work there as anywhere else. Rewriting
// files there, links included, is FileRewrite's and tested in tests/fileio/; walking there
// is the walker's, tested in tests/selection/.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/command_test_support.h"
#include "tests/support/deep_folder.h"
#include "tests/support/run_program.h"

namespace tabrosa::cli::testing {
namespace {

class DeepFolderCommand : public ::testing::Test {
 protected:
  ProgramResult RunThere(std::vector<std::string> args) {
    ProgramRun run;
    run.args = std::move(args);
    run.workingDirectoryFd = deep_.Descriptor();
    return RunFormatProgram(run);
  }

  DeepFolder deep_;
};

// The file's own path, longer than PATH_MAX, from the scratch folder.
TEST_F(DeepFolderCommand, InPlaceTakesAPathLongerThanPathMax) {
  deep_.Put("u.pas", kUnformatted);
  ProgramRun run;
  run.args = {"-i", deep_.RelativePath() + "u.pas"};
  run.workingDirectory = deep_.Scratch().Path().string();
  const ProgramResult result = RunFormatProgram(run);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(deep_.Get("u.pas"), kFormatted);
  run.args = {"--check", deep_.RelativePath() + "u.pas"};
  EXPECT_EQ(RunFormatProgram(run).exitCode, 0);
}

TEST_F(DeepFolderCommand, CheckAndProjectWorkThere) {
  deep_.Put("u.pas", kUnformatted);
  const ProgramResult checked = RunThere({"--check", "u.pas"});
  EXPECT_EQ(checked.exitCode, 1) << checked.err;
  EXPECT_EQ(checked.out, "u.pas\n");

  const ProgramResult project = RunThere({"--project", "."});
  EXPECT_EQ(project.exitCode, 0) << project.err;
  EXPECT_EQ(project.out, "./Tabrosa/u.pas\n");
  EXPECT_EQ(deep_.Get("Tabrosa/u.pas"), WithBreaks(kFormatted, "\r\n"));
}

// The folder named is short; the tree in it goes deeper than any path the system takes.
TEST_F(DeepFolderCommand, WalksAFolderWhoseTreeIsDeeperThanPathMax) {
  deep_.Put("u.pas", kUnformatted);
  const std::string& deepPath = deep_.RelativePath();
  const std::string top = deepPath.substr(0, deepPath.find('/'));
  ProgramRun run;
  run.workingDirectory = deep_.Scratch().Path().string();

  run.args = {"--check", top};
  const ProgramResult checked = RunFormatProgram(run);
  EXPECT_EQ(checked.exitCode, 1) << checked.err;
  EXPECT_EQ(checked.out, deepPath + "u.pas\n");

  run.args = {"-i", top};
  const ProgramResult rewritten = RunFormatProgram(run);
  EXPECT_EQ(rewritten.exitCode, 0) << rewritten.err;
  EXPECT_EQ(deep_.Get("u.pas"), kFormatted);

  run.args = {"--check", top + "/"};
  EXPECT_EQ(RunFormatProgram(run).exitCode, 0);
}

}  // namespace
}  // namespace tabrosa::cli::testing
