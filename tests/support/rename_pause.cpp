#include "tests/support/rename_pause.h"

#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace tabrosa::cli::testing {

RenamePause::RenamePause(PausePoint point) : point_(point) {
  // Both ways on one descriptor: the program reports, and waits to read until Resume.
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    throw std::runtime_error("socketpair failed");
  }
  reports_ = ends[0];
  reporter_ = ends[1];
}

RenamePause::~RenamePause() {
  // The test's end stays open till now, so that a program's other threads can report too
  // instead of ending by SIGPIPE.
  if (reporter_ >= 0) close(reporter_);
  close(reports_);
}

void RenamePause::Prepare(ProgramRun& run) const {
  run.environment.insert(
      run.environment.end(),
      {"LD_PRELOAD=" TABROSA_PAUSE_BEFORE_RENAME,
       point_ == PausePoint::kAfterCreate ? "TABROSA_PAUSE_AT=create" : "TABROSA_PAUSE_AT=rename",
       // A sanitizer's run-time would otherwise insist on being loaded first.
       "ASAN_OPTIONS=verify_asan_link_order=0"});
  run.descriptor3 = reporter_;
}

void RenamePause::ProgramStarted() {
  close(reporter_);
  reporter_ = -1;
}

bool RenamePause::AwaitPause() {
  char report = 0;
  return read(reports_, &report, 1) == 1;
}

void RenamePause::Resume() {
  // The program reads the end of the stream: no wait any more.
  shutdown(reports_, SHUT_WR);
}

}  // namespace tabrosa::cli::testing
