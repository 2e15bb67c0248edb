// Windows command lines: arguments joined so that the system's own splitting gives them back.
// Built only for Windows.
#include "platform/windows/command_line_quoting.h"

#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <gtest/gtest.h>

namespace tabrosa {
namespace {

// Arguments, and the exact command line they must be joined into.
struct QuotingCase {
  std::vector<std::wstring> args;
  std::wstring line;
};

// Each case runs through both tests: one pins the exact text, the other proves that Windows reads
// it back as the same arguments.
class WindowsCommandLineTest : public ::testing::TestWithParam<QuotingCase> {};

TEST_P(WindowsCommandLineTest, QuotesOnlyWhatNeedsIt) {
  EXPECT_EQ(WindowsCommandLine(GetParam().args), GetParam().line);
}

TEST_P(WindowsCommandLineTest, SplitsBackIntoTheSameArguments) {
  // The program's name comes first, and is split by other rules.
  std::vector<std::wstring> args = {L"program.exe"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  int count = 0;
  // The returned array and its strings are one block that the caller must release with LocalFree.
  wchar_t** split = CommandLineToArgvW(WindowsCommandLine(args).c_str(), &count);
  ASSERT_NE(split, nullptr);
  // Copies the strings out, since the pointers in split are dead once the block is freed.
  const std::vector<std::wstring> back(split, split + count);
  LocalFree(split);
  EXPECT_EQ(back, args);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowsCommandLineTest,
                         ::testing::Values(QuotingCase{{L"git", L"diff-index", L"-p"},
                                                       LR"(git diff-index -p)"},
                                           QuotingCase{{L"a", L""}, LR"(a "")"},
                                           QuotingCase{{L"two words"}, LR"("two words")"},
                                           QuotingCase{{L"say \"hi\""}, LR"("say \"hi\"")"},
                                           QuotingCase{{LR"(C:\dir\)"}, LR"(C:\dir\)"},
                                           QuotingCase{{LR"(C:\my dir\)"}, LR"("C:\my dir\\")"},
                                           QuotingCase{{LR"(a\"b)"}, LR"("a\\\"b")"},
                                           QuotingCase{{LR"(a\\b)"}, LR"(a\\b)"},
                                           QuotingCase{{L"tab\there"}, L"\"tab\there\""}));

}  // namespace
}  // namespace tabrosa
