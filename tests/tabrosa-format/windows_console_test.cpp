// tabrosa-format in a Windows console: Ctrl+Break ends a rewrite with the status of a console
// program so ended and leaves no temporary file; names show as they are whatever the
// console's code page. Built only for Windows; skipped where there is no console (Wine run
// by the tests has none).
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "command_test_support.h"
#include "tree_test_support.h"

namespace tabrosa::cli::testing {
namespace {

namespace fs = std::filesystem;

constexpr DWORD kStatusControlCExit = 0xC000013A;

BOOL WINAPI IgnoreInThisProcess(DWORD) {
  return TRUE;
}

class WindowsConsole : public TreeTest {
 protected:
  void SetUp() override {
    if (GetConsoleWindow() == nullptr && GetConsoleOutputCP() == 0) {
      GTEST_SKIP() << "no console to send Ctrl+Break in or to write to";
    }
  }
};

TEST_F(WindowsConsole, CtrlBreakEndsARewriteAndLeavesNoTemporaryFile) {
  std::string big;
  while (big.size() < (64 << 20)) big += kUnformatted;
  Put("big.pas", big);
  // The event goes to every program of the console, this one too.
  SetConsoleCtrlHandler(IgnoreInThisProcess, TRUE);
  ProgramRun run;
  run.args = {"-i", "big.pas"};
  run.workingDirectory = folder_.Path().string();
  auto program = StartFormatProgram(run);
  Sleep(300);
  GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, 0);
  const ProgramResult result = program->Wait();
  SetConsoleCtrlHandler(IgnoreInThisProcess, FALSE);
  if (result.exitCode == 0) GTEST_SKIP() << "the rewrite was done before the event came";
  EXPECT_EQ(static_cast<DWORD>(result.exitCode), kStatusControlCExit);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 1);
  EXPECT_EQ(Read("big.pas"), big);
}

TEST_F(WindowsConsole, NamesShowAsTheyAreWhateverTheCodePage) {
  const std::wstring name = L"\u65E5\u672C-\u03B1\u03B2.pas";
  WriteBytes(folder_.Path() / name, kUnformatted);
  const HANDLE console =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(console, INVALID_HANDLE_VALUE);
  // A clear screen, so that only the program's output is read back.
  CONSOLE_SCREEN_BUFFER_INFO screen{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(console, &screen));
  DWORD written = 0;
  const DWORD cells = static_cast<DWORD>(screen.dwSize.X) * screen.dwSize.Y;
  FillConsoleOutputCharacterW(console, L' ', cells, {0, 0}, &written);
  SetConsoleCursorPosition(console, {0, 0});

  ProgramRun run;
  run.args = {"--check", "."};
  run.workingDirectory = folder_.Path().string();
  run.outputToConsole = true;
  const ProgramResult result = RunFormatProgram(run);
  EXPECT_EQ(result.exitCode, 1);
  std::wstring shown(screen.dwSize.X, L' ');
  DWORD read = 0;
  ReadConsoleOutputCharacterW(console, shown.data(), screen.dwSize.X, {0, 0}, &read);
  CloseHandle(console);
  EXPECT_NE(shown.find(name), std::wstring::npos);
}

}  // namespace
}  // namespace tabrosa::cli::testing
