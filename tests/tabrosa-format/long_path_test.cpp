// Folders whose path is longer than PATH_MAX: -i, --check and --project work there as
// anywhere else, links followed included; no path that long is ever handed to the system.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "command_test_support.h"
#include "run_program.h"
#include "unique_fd.h"

namespace tabrosa::cli::testing {
namespace {

// Twenty folders of 250-letter names below a scratch folder, made one at a time.
class DeepFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name(250, 'd');
    deep_.Reset(open(scratch_.Path().c_str(), O_RDONLY | O_DIRECTORY));
    for (int i = 0; i < 20; ++i) {
      ASSERT_EQ(mkdirat(deep_.Get(), name.c_str(), 0755), 0);
      deep_.Reset(openat(deep_.Get(), name.c_str(), O_RDONLY | O_DIRECTORY));
      ASSERT_TRUE(deep_.IsOpen());
      relative_ += name + "/";
    }
    ASSERT_GT(scratch_.Path().string().size() + relative_.size(),
              static_cast<std::size_t>(PATH_MAX));
    ASSERT_EQ(mkdirat(deep_.Get(), "sub", 0755), 0);
  }

  void Put(const char* name, std::string_view bytes) {
    const UniqueFd fd(openat(deep_.Get(), name, O_WRONLY | O_CREAT | O_TRUNC, 0644));
    ASSERT_TRUE(fd.IsOpen());
    ASSERT_EQ(write(fd.Get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  std::string Get(const char* name) const {
    const UniqueFd fd(openat(deep_.Get(), name, O_RDONLY));
    std::string content(1 << 16, '\0');
    const ssize_t size = fd.IsOpen() ? read(fd.Get(), content.data(), content.size()) : -1;
    content.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
    return content;
  }
  ProgramResult RunThere(std::vector<std::string> args) {
    ProgramRun run;
    run.args = std::move(args);
    run.workingDirectoryFd = deep_.Get();
    return RunFormatProgram(run);
  }

  ScratchFolder scratch_;
  UniqueFd deep_;
  std::string relative_;  // from the scratch folder to the deep one, ending in "/"
};

TEST_F(DeepFolder, InPlaceRewritesAFileThere) {
  Put("u.pas", kUnformatted);
  const ProgramResult result = RunThere({"-i", "u.pas"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Get("u.pas"), kFormatted);
}

// A chain of links, one of them absolute-free and one through a subfolder and back.
TEST_F(DeepFolder, InPlaceFollowsLinksThere) {
  Put("sub/target.pas", kUnformatted);
  ASSERT_EQ(symlinkat("sub/../sub/target.pas", deep_.Get(), "second.pas"), 0);
  ASSERT_EQ(symlinkat("second.pas", deep_.Get(), "first.pas"), 0);

  const ProgramResult result = RunThere({"-i", "first.pas"});

  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Get("sub/target.pas"), kFormatted);
  char target[64] = {};
  ASSERT_GT(readlinkat(deep_.Get(), "first.pas", target, sizeof target - 1), 0);
  EXPECT_STREQ(target, "second.pas") << "the link stays a link";
}

// The file's own path, longer than PATH_MAX, from the scratch folder.
TEST_F(DeepFolder, InPlaceTakesAPathLongerThanPathMax) {
  Put("u.pas", kUnformatted);
  ProgramRun run;
  run.args = {"-i", relative_ + "u.pas"};
  run.workingDirectory = scratch_.Path().string();
  const ProgramResult result = RunFormatProgram(run);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Get("u.pas"), kFormatted);
  run.args = {"--check", relative_ + "u.pas"};
  EXPECT_EQ(RunFormatProgram(run).exitCode, 0);
}

TEST_F(DeepFolder, CheckAndProjectWorkThere) {
  Put("u.pas", kUnformatted);
  const ProgramResult checked = RunThere({"--check", "u.pas"});
  EXPECT_EQ(checked.exitCode, 1) << checked.err;
  EXPECT_EQ(checked.out, "u.pas\n");

  const ProgramResult project = RunThere({"--project", "."});
  EXPECT_EQ(project.exitCode, 0) << project.err;
  EXPECT_EQ(project.out, "./Tabrosa/u.pas\n");
  EXPECT_EQ(Get("Tabrosa/u.pas"), WithBreaks(kFormatted, "\r\n"));
}

}  // namespace
}  // namespace tabrosa::cli::testing
