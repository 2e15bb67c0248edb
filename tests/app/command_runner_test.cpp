/*
 * Checks that RunCommand turns whatever a command throws into one message for its reporter, and
 * calls no reporter when the command succeeds. Each failure case pairs a throwing command with the
 * words expected, from the program's own exception down to a plain int. Two further tests count in
 * a local variable that the command ran once and that its work is not undone by a failure.
 */
#include "app/command_runner.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <new>
#include <ostream>

namespace tabrosa {

namespace {

struct FailureCase {
  const char* name;
  std::function<void()> command;
  QString message;
};

// GoogleTest finds this by the argument's type and names the case in its output instead of dumping
// its bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class RunCommandTest : public testing::TestWithParam<FailureCase> {};

TEST_P(RunCommandTest, ReportsWhatEndedTheCommand) {
  QStringList reported;
  RunCommand(GetParam().command, [&](const QString& message) { reported << message; });
  // ASSERT, because the next line reads the first message.
  ASSERT_EQ(reported.size(), 1);
  EXPECT_EQ(reported[0].toStdString(), GetParam().message.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RunCommandTest,
    testing::Values(
        FailureCase{"CommandFailure", [] { throw TCommandFailure("Cannot open file \"/x\"."); },
                    "Cannot open file \"/x\"."},
        FailureCase{"StandardException", [] { throw std::out_of_range("index 7"); }, "index 7"},
        FailureCase{"OutOfMemory", [] { throw std::bad_alloc(); },
                    "There is not enough memory to finish the command."},
        FailureCase{"Anything", [] { throw 42; }, "The command failed for an unknown reason."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunCommandTest, ACommandThatSucceedsReportsNothingAndKeepsItsWork) {
  int done = 0;
  RunCommand([&] { ++done; }, [](const QString&) { FAIL() << "nothing to report"; });
  EXPECT_EQ(done, 1);
}

TEST(RunCommandTest, WorkDoneBeforeTheFailureStaysDone) {
  int done = 0;
  RunCommand(
      [&] {
        ++done;
        throw TCommandFailure("stop");
      },
      [](const QString&) {});
  EXPECT_EQ(done, 1);
}

}  // namespace

}  // namespace tabrosa
