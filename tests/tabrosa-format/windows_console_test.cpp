// tabrosa-format in a Windows console: Ctrl+Break ends a rewrite with the status of a console
// program so ended and leaves no temporary file; names show as they are whatever the
// console's code page. Built only for Windows; skipped where there is no console (Wine, as
// the tests start it, gives none).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/command_test_support.h"
#include "tests/support/tree_test_support.h"
#include "tests/support/windows_files.h"

namespace tabrosa::cli::testing {
namespace {

namespace fs = std::filesystem;

class WindowsConsole : public TreeTest {
 protected:
  void SetUp() override {
    if (!HasConsole()) GTEST_SKIP() << "no console to send Ctrl+Break in or to write to";
  }
};

TEST_F(WindowsConsole, CtrlBreakEndsARewriteAndLeavesNoTemporaryFile) {
  std::string big;
  while (big.size() < (64 << 20)) big += kUnformatted;
  Put("big.pas", big);
  ProgramRun run;
  run.args = {"-i", "big.pas"};
  run.workingDirectory = folder_.Path().string();
  auto program = StartFormatProgram(run);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  SendCtrlBreak();
  const ProgramResult result = program->Wait();
  if (result.exitCode == 0) GTEST_SKIP() << "the rewrite was done before the event came";
  EXPECT_EQ(result.exitCode, kStatusControlCExit);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 1);
  EXPECT_EQ(Read("big.pas"), big);
}

TEST_F(WindowsConsole, NamesShowAsTheyAreWhateverTheCodePage) {
  const std::string name = "\xE6\x97\xA5\xE6\x9C\xAC-\xCE\xB1\xCE\xB2.pas";
  WriteBytes(folder_.Path() / fs::path(std::u8string(name.begin(), name.end())), kUnformatted);
  ASSERT_TRUE(ClearConsole());
  ProgramRun run;
  run.args = {"--check", "."};
  run.workingDirectory = folder_.Path().string();
  run.outputToConsole = true;
  EXPECT_EQ(RunFormatProgram(run).exitCode, 1);
  EXPECT_NE(ConsoleFirstLine().find(name), std::string::npos);
}

}  // namespace
}  // namespace tabrosa::cli::testing
