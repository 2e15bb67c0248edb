// Running another program: every argument arrives as it was given, whatever it holds,
// standard input, output and error travel whole, both ways at once, and the environment
// arrives without the variables left out.
#include "platform/child_process.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/environment.h"

namespace tabrosa {
namespace {

// One set of arguments for the child. The label becomes part of the test's name, so each must be
// unique and made of letters and digits.
struct ArgumentsCase {
  const char* label;
  std::vector<std::string> args;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// ArgumentsCase. A failure then shows the label, not the raw bytes of the struct.
void PrintTo(const ArgumentsCase& arguments, std::ostream* out) {
  *out << arguments.label;
}

class RunChildArguments : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(RunChildArguments, ArriveAsTheyWereGiven) {
  // The program to run comes first in the command. The echo program does not report it, so the
  // expected output below starts with the first real argument.
  std::vector<std::string> command = {TABROSA_ARGUMENT_ECHO};
  command.insert(command.end(), GetParam().args.begin(), GetParam().args.end());
  // The CR LF would come back changed if either side treated its streams as text.
  const ChildResult result = RunChild(command, "input\r\n");
  ASSERT_TRUE(result.started.Ok()) << result.started.Reason();
  std::string expected;
  for (const std::string& arg : GetParam().args) {
    expected += arg;
    // Ending each argument with NUL, not just separating them, keeps empty ones visible: {"", "a",
    // ""} must give NUL, a, NUL, NUL.
    expected += '\0';
  }
  EXPECT_EQ(result.out, expected);
  EXPECT_EQ(result.err, "input\r\n");
  // The echo program exits with its argument count, so an argument split in two or dropped shows
  // here too. It keeps 255 for a failed read or write, far above the count of any case.
  EXPECT_EQ(result.exitCode, static_cast<int>(GetParam().args.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Quoting, RunChildArguments,
    ::testing::Values(ArgumentsCase{"None", {}},
                      ArgumentsCase{"Plain", {"diff-index", "-p", "HEAD"}},
                      ArgumentsCase{"Empty", {"", "a", ""}},
                      ArgumentsCase{"Spaces", {"two words", " lead"}},
                      ArgumentsCase{"TrailingSpace", {"trail "}}, ArgumentsCase{"Tab", {"a\tb"}},
                      ArgumentsCase{"Quotes", {"say \"hi\"", "\"", "\"\""}},
                      ArgumentsCase{"Backslashes", {"C:\\dir\\", "a\\\\b", "\\\\server\\share\\"}},
                      ArgumentsCase{"BackslashesBeforeQuotes", {"a\\\"b", "a\\\\\"b", "end\\\\"}},
                      ArgumentsCase{"ShellCharacters", {"a&b|c<d>e^f", "%PATH%", "$HOME", "*.pas"}},
                      ArgumentsCase{"Pathspec", {":(top,literal)src/unit.pas", ":0:a b.pas"}},
                      ArgumentsCase{"Unicode",
                                    {"\xC3\xBC"
                                     "ber",
                                     "\xE6\x97\xA5\xE6\x9C\xAC.pas"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(RunChild, StreamsMuchInputAndOutputAtOnce) {
  // More than any pipe holds, so that a child and a parent that waited for each other would
  // never finish.
  std::string input(4 << 20, 'x');
  // A line feed at 0, 1000, 2000 and so on, 4195 of them in the 4194304 bytes, makes a line break
  // translated on the way change the length.
  for (std::size_t i = 0; i < input.size(); i += 1000) input[i] = '\n';
  // As long as a Windows command line allows.
  const std::string big(16000, 'a');
  // The child reads its whole input before it writes anything, then sends 16001 bytes to standard
  // output and the 4 MiB to standard error. The parent must therefore finish feeding it and then
  // drain both outputs.
  const ChildResult result = RunChild({TABROSA_ARGUMENT_ECHO, big}, input);
  ASSERT_TRUE(result.started.Ok()) << result.started.Reason();
  EXPECT_EQ(result.out, big + '\0');
  EXPECT_EQ(result.err, input);
  EXPECT_EQ(result.exitCode, 1);
}

using cli::testing::SetVariable;

TEST(RunChild, LeavesOutTheVariablesNamed) {
  using namespace std::string_literals;
  // Set in this process, from which the child inherits its environment.
  SetVariable("TABROSA_TEST_LEFT_OUT", "1");
  SetVariable("TABROSA_TEST_KEPT", "2");
  const std::vector<std::string> command = {TABROSA_ENVIRONMENT_ECHO, "TABROSA_TEST_LEFT_OUT",
                                            "TABROSA_TEST_KEPT"};

  // The control run: without it, a variable that never reached the child would look like one left
  // out.
  const ChildResult whole = RunChild(command);
  // The empty second argument is the child's input; the third lists the names to leave out.
  // TABROSA_TEST_NONE is not set here, and naming it must do no harm.
  const ChildResult without = RunChild(command, {}, {"TABROSA_TEST_LEFT_OUT", "TABROSA_TEST_NONE"});

  ASSERT_TRUE(whole.Succeeded()) << whole.started.Reason();
  // The s suffix keeps the whole literal; as a plain C string it would end at the first NUL.
  EXPECT_EQ(whole.out, "TABROSA_TEST_LEFT_OUT=1\0TABROSA_TEST_KEPT=2\0"s);
  ASSERT_TRUE(without.Succeeded()) << without.started.Reason();
  EXPECT_EQ(without.out, "TABROSA_TEST_LEFT_OUT\0TABROSA_TEST_KEPT=2\0"s);
#ifdef _WIN32
  // Windows names have no letter case.
  EXPECT_EQ(RunChild(command, {}, {"tabrosa_test_left_out"}).out,
            "TABROSA_TEST_LEFT_OUT\0TABROSA_TEST_KEPT=2\0"s);
#endif
}

TEST(RunChild, ReportsAProgramThatIsNowhere) {
  const ChildResult result = RunChild({"tabrosa-no-such-program-anywhere", "x"});
  EXPECT_FALSE(result.Succeeded());
  // A program that cannot be found may show up as a failed start or as a nonzero exit code; either
  // is accepted.
  EXPECT_FALSE(result.started.Ok() && result.exitCode == 0);
}

}  // namespace
}  // namespace tabrosa
