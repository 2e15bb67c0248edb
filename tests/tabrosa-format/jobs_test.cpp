// -j: whatever the number of threads, the same output, messages, exit status and files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/command_test_support.h"
#include "tests/support/tree_test_support.h"

namespace tabrosa::cli::testing {
namespace {

namespace fs = std::filesystem;

// A tree of files of very different sizes, formatted and not, with problems between them.
void MakeTree(const fs::path& root) {
  std::string large;
  while (large.size() < (1 << 20)) large += kUnformatted;
  for (int i = 0; i < 40; ++i) {
    const fs::path file =
        root / "tree" / ("folder" + std::to_string(i % 4)) / ("unit" + std::to_string(i) + ".pas");
    fs::create_directories(file.parent_path());
    // A large file early on, so that the ones after it are done first.
    WriteBytes(file, i == 1 ? large : (i % 3 == 0 ? kFormatted : kUnformatted));
    fs::permissions(file, fs::perms(0666));
  }
  fs::create_directories(root / "tree" / "folder2" / "locked");
  fs::permissions(root / "tree" / "folder2" / "locked", fs::perms::none);
  WriteBytes(root / "list", "tree/folder1\nmissing.pas\ntree/folder0/unit0.pas\n");
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_directory() && entry.path().filename() != "locked") {
      fs::permissions(entry.path(), fs::perms(0777));
    }
  }
}

struct Outcome {
  ProgramResult result;
  std::map<std::string, std::string> files;
};

Outcome RunWithJobs(const std::vector<std::string>& modeArgs, const std::string& jobs) {
  ScratchFolder folder;
  MakeTree(folder.Path());
  ProgramRun run;
  run.args = {"-j", jobs};
  run.args.insert(run.args.end(), modeArgs.begin(), modeArgs.end());
  run.args.insert(run.args.end(), {"tree", "--files-from=list"});
  run.workingDirectory = folder.Path().string();
  run.withoutRootRights = true;  // so that the locked folder cannot be read
  run.errorIntoOutput = true;
  Outcome outcome{RunFormatProgram(run), {}};
  fs::permissions(folder.Path() / "tree" / "folder2" / "locked", fs::perms(0755));
  outcome.files = TreeContent(folder.Path() / "tree");
  return outcome;
}

TEST(Jobs, EveryNumberOfThreadsGivesWhatOneGives) {
  const std::vector<std::vector<std::string>> modes = {{},          {"--check"}, {"--diff"},
                                                       {"--stats"}, {"-i"},      {"--eol=crlf"}};
  for (const auto& mode : modes) {
    SCOPED_TRACE(::testing::PrintToString(mode));
    const Outcome one = RunWithJobs(mode, "1");
    EXPECT_EQ(one.result.exitCode, 2);
    EXPECT_TRUE(Contains(one.result.out, "cannot read folder 'tree/folder2/locked'"));
    EXPECT_TRUE(Contains(one.result.out, "cannot read 'missing.pas'"));
    for (const char* jobs : {"2", "7"}) {
      SCOPED_TRACE(jobs);
      const Outcome many = RunWithJobs(mode, jobs);
      EXPECT_EQ(many.result.exitCode, one.result.exitCode);
      // Output and messages together, so that their order counts too.
      EXPECT_TRUE(many.result.out == one.result.out) << many.result.out << "\n---\n"
                                                     << one.result.out;
      EXPECT_TRUE(many.files == one.files);
    }
  }
}

}  // namespace
}  // namespace tabrosa::cli::testing
