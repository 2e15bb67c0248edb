// The handlers that remove temporary files on a signal are set up when a program asks, before
// any temporary file exists; a signal the program ignores stays ignored.
#include "fileio/temporary_file_removal.h"

#include <signal.h>

#include <gtest/gtest.h>

namespace tabrosa {
namespace {

bool HasHandler(int signal) {
  struct sigaction current {};
  sigaction(signal, nullptr, &current);
  return (current.sa_flags & SA_SIGINFO) != 0 ||
         (current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN);
}

TEST(PrepareTemporaryFileRemoval, SetsUpTheHandlersAtOnce) {
  // As nohup leaves it.
  signal(SIGHUP, SIG_IGN);
  PrepareTemporaryFileRemoval();
  PrepareTemporaryFileRemoval();
  for (const int signal : {SIGINT, SIGTERM, SIGQUIT, SIGPIPE, SIGALRM, SIGXCPU, SIGXFSZ}) {
    EXPECT_TRUE(HasHandler(signal)) << signal;
  }
  struct sigaction hangUp {};
  sigaction(SIGHUP, nullptr, &hangUp);
  EXPECT_EQ(hangUp.sa_handler, SIG_IGN);
  signal(SIGHUP, SIG_DFL);
}

}  // namespace
}  // namespace tabrosa
