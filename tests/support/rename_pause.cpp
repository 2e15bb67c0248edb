#include "rename_pause.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace tabrosa::cli::testing {

RenamePause::RenamePause() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  reports_ = ends[0];
  reporter_ = ends[1];
}

RenamePause::~RenamePause() {
  // The reading end stays open till now, so that a program's other threads can report too
  // instead of ending by SIGPIPE.
  if (reporter_ >= 0) close(reporter_);
  close(reports_);
}

void RenamePause::Prepare(ProgramRun& run) const {
  run.environment.insert(run.environment.end(),
                         {"LD_PRELOAD=" TABROSA_PAUSE_BEFORE_RENAME,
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

}  // namespace tabrosa::cli::testing
