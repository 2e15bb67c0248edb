// A signal that ends tabrosa-format while it writes: the temporary file is removed, the
// file keeps its old content, and the command ends as that signal ends a program.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/command_test_support.h"
#include "tests/support/rename_pause.h"
#include "tests/support/run_program.h"

namespace tabrosa::cli::testing {
namespace {

namespace fs = std::filesystem;

struct SignalCase {
  const char* name;
  StopSignal signal;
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

  RenamePause pause;
  ProgramRun run;
  run.args = c.args;
  run.args.push_back(c.args.back() == "--project" ? folder.Path().string()
                                                  : folder.File("unit.pas"));
  pause.Prepare(run);
  const auto program = StartFormatProgram(run);
  pause.ProgramStarted();
  ASSERT_TRUE(pause.AwaitPause()) << "the command never came to its rename";
  ASSERT_NE(ListFolder(folder.Path()) + ListFolder(folder.Path() / "Tabrosa"), before)
      << "the temporary file is there while the command waits";

  ASSERT_TRUE(program->Send(c.signal));
  const ProgramResult result = program->Wait();

  EXPECT_EQ(result.signal, SignalNumber(c.signal)) << result.err;
  EXPECT_EQ(ListFolder(folder.Path()) + ListFolder(folder.Path() / "Tabrosa"), before);
  EXPECT_EQ(ReadBytes(folder.File("unit.pas")), kUnformatted);
  EXPECT_EQ(ReadBytes(folder.File(c.target)),
            c.target == std::string("unit.pas") ? kUnformatted : std::string("earlier result"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndedBySignal,
    ::testing::Values(
        SignalCase{"InPlaceTerm", StopSignal::kTerminate, {"-i"}, "unit.pas"},
        SignalCase{"InPlaceInt", StopSignal::kInterrupt, {"-i"}, "unit.pas"},
        SignalCase{"InPlaceHup", StopSignal::kHangUp, {"-i"}, "unit.pas"},
        SignalCase{"ProjectTerm", StopSignal::kTerminate, {"--project"}, "Tabrosa/unit.pas"},
        SignalCase{"ProjectInt", StopSignal::kInterrupt, {"--project"}, "Tabrosa/unit.pas"},
        SignalCase{"ProjectHup", StopSignal::kHangUp, {"--project"}, "Tabrosa/unit.pas"}),
    [](const auto& info) { return std::string(info.param.name); });

// Several threads rewrite at once: every temporary file is removed, whichever thread the
// signal reaches.
TEST(EndedBySignalOnSeveralThreads, LeavesNoTemporaryFile) {
  ScratchFolder folder;
  for (int i = 0; i < 8; ++i)
    WriteBytes(folder.File("unit" + std::to_string(i) + ".pas"), kUnformatted);
  const std::string before = ListFolder(folder.Path());

  RenamePause pause;
  ProgramRun run;
  run.args = {"-j4", "-i", folder.Path().string()};
  pause.Prepare(run);
  const auto program = StartFormatProgram(run);
  pause.ProgramStarted();
  // Two threads hold a complete temporary file each.
  ASSERT_TRUE(pause.AwaitPause()) << "no thread came to its rename";
  ASSERT_TRUE(pause.AwaitPause()) << "only one thread came to its rename";

  ASSERT_TRUE(program->Send(StopSignal::kTerminate));
  const ProgramResult result = program->Wait();

  EXPECT_EQ(result.signal, SignalNumber(StopSignal::kTerminate)) << result.err;
  EXPECT_EQ(ListFolder(folder.Path()), before);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(ReadBytes(folder.File("unit" + std::to_string(i) + ".pas")), kUnformatted) << i;
  }
}

// The first temporary files exist, and no thread has yet gone on from making them: a signal
// that reaches any other thread then still removes them. The threads that made them hold
// signals back, so the main thread, which waits for their results, takes it.
TEST(EndedBySignalOnSeveralThreads, RightAfterTheFirstTemporaryFilesLeavesNone) {
  ScratchFolder folder;
  for (int i = 0; i < 4; ++i)
    WriteBytes(folder.File("unit" + std::to_string(i) + ".pas"), kUnformatted);
  const std::string before = ListFolder(folder.Path());

  RenamePause pause(PausePoint::kAfterCreate);
  ProgramRun run;
  run.args = {"-j2", "-i", folder.Path().string()};
  pause.Prepare(run);
  const auto program = StartFormatProgram(run);
  pause.ProgramStarted();
  ASSERT_TRUE(pause.AwaitPause()) << "no thread made a temporary file";

  ASSERT_TRUE(program->Send(StopSignal::kTerminate));
  // Time for the signal to arrive while the files are there; then the threads go on.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  pause.Resume();
  const ProgramResult result = program->Wait();

  EXPECT_EQ(result.signal, SignalNumber(StopSignal::kTerminate)) << result.err;
  EXPECT_EQ(ListFolder(folder.Path()), before);
  for (int i = 0; i < 4; ++i) {
    const std::string content = ReadBytes(folder.File("unit" + std::to_string(i) + ".pas"));
    EXPECT_TRUE(content == kUnformatted || content == kFormatted) << i << ": " << content;
  }
}

}  // namespace
}  // namespace tabrosa::cli::testing
