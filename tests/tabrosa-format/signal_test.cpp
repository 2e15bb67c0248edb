// A signal that ends tabrosa-format while it writes: the temporary file is removed, the
// file keeps its old content, and the command ends as that signal ends a program.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "command_test_support.h"
#include "run_program.h"

namespace tabrosa::cli::testing {
namespace {

namespace fs = std::filesystem;

struct SignalCase {
  const char* name;
  int signal;
  std::vector<std::string> args;  // the file or folder follows
  const char* target;             // the file being written, relative to the folder
};

void PrintTo(const SignalCase& c, std::ostream* out) {
  *out << c.name;
}

class EndedBySignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(EndedBySignal, LeavesNoTemporaryFileAndEndsAsTheSignalDoes) {
  const SignalCase& c = GetParam();
  ScratchFolder folder;
  WriteBytes(folder.File("unit.pas"), kUnformatted);
  fs::create_directory(folder.Path() / "Tabrosa");
  WriteBytes(folder.File("Tabrosa/unit.pas"), "earlier result");
  const std::string before = ListFolder(folder.Path()) + ListFolder(folder.Path() / "Tabrosa");

  // The command tells the test through this pipe that its temporary file is complete.
  int ready[2];
  ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
  ProgramRun run;
  run.args = c.args;
  run.args.push_back(c.args.back() == "--project" ? folder.Path().string()
                                                  : folder.File("unit.pas"));
  run.environment = {"LD_PRELOAD=" TABROSA_PAUSE_BEFORE_RENAME,
                     // A sanitizer's run-time would otherwise insist on being loaded first.
                     "ASAN_OPTIONS=verify_asan_link_order=0"};
  run.descriptor3 = ready[1];
  const auto program = StartFormatProgram(run);
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the command never came to its rename";
  close(ready[0]);
  ASSERT_NE(ListFolder(folder.Path()) + ListFolder(folder.Path() / "Tabrosa"), before)
      << "the temporary file is there while the command waits";

  ASSERT_EQ(kill(program->Pid(), c.signal), 0);
  const ProgramResult result = program->Wait();

  EXPECT_EQ(result.signal, c.signal) << result.err;
  EXPECT_EQ(ListFolder(folder.Path()) + ListFolder(folder.Path() / "Tabrosa"), before);
  EXPECT_EQ(ReadBytes(folder.File("unit.pas")), kUnformatted);
  EXPECT_EQ(ReadBytes(folder.File(c.target)),
            c.target == std::string("unit.pas") ? kUnformatted : std::string("earlier result"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndedBySignal,
    ::testing::Values(SignalCase{"InPlaceTerm", SIGTERM, {"-i"}, "unit.pas"},
                      SignalCase{"InPlaceInt", SIGINT, {"-i"}, "unit.pas"},
                      SignalCase{"InPlaceHup", SIGHUP, {"-i"}, "unit.pas"},
                      SignalCase{"ProjectTerm", SIGTERM, {"--project"}, "Tabrosa/unit.pas"},
                      SignalCase{"ProjectInt", SIGINT, {"--project"}, "Tabrosa/unit.pas"},
                      SignalCase{"ProjectHup", SIGHUP, {"--project"}, "Tabrosa/unit.pas"}),
    [](const auto& info) { return std::string(info.param.name); });

// Several threads rewrite at once: every temporary file is removed, whichever thread the
// signal reaches.
TEST(EndedBySignalOnSeveralThreads, LeavesNoTemporaryFile) {
  ScratchFolder folder;
  for (int i = 0; i < 8; ++i)
    WriteBytes(folder.File("unit" + std::to_string(i) + ".pas"), kUnformatted);
  const std::string before = ListFolder(folder.Path());

  int ready[2];
  ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
  ProgramRun run;
  run.args = {"-j4", "-i", folder.Path().string()};
  run.environment = {"LD_PRELOAD=" TABROSA_PAUSE_BEFORE_RENAME,
                     "ASAN_OPTIONS=verify_asan_link_order=0"};
  run.descriptor3 = ready[1];
  const auto program = StartFormatProgram(run);
  close(ready[1]);
  // Two threads hold a complete temporary file each.
  char bytes[2] = {};
  ASSERT_EQ(read(ready[0], &bytes[0], 1), 1) << "no thread came to its rename";
  ASSERT_EQ(read(ready[0], &bytes[1], 1), 1) << "only one thread came to its rename";

  ASSERT_EQ(kill(program->Pid(), SIGTERM), 0);
  const ProgramResult result = program->Wait();
  // Open till now, so that the other threads can tell theirs too, not end by SIGPIPE.
  close(ready[0]);

  EXPECT_EQ(result.signal, SIGTERM) << result.err;
  EXPECT_EQ(ListFolder(folder.Path()), before);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(ReadBytes(folder.File("unit" + std::to_string(i) + ".pas")), kUnformatted) << i;
  }
}

}  // namespace
}  // namespace tabrosa::cli::testing
