// A program stopped just before it renames a temporary file into place, so that a test can
// end it there: the library tabrosa_pause_before_rename, preloaded into it, reports on a pipe
// each time one of its threads holds a complete temporary file, and that thread then waits.
#pragma once

#include "run_program.h"

namespace tabrosa::cli::testing {

class RenamePause {
 public:
  RenamePause();
  ~RenamePause();
  RenamePause(const RenamePause&) = delete;
  RenamePause& operator=(const RenamePause&) = delete;

  // Makes `run` preload the library and report here.
  void Prepare(ProgramRun& run) const;
  // Called once the program is started: from then on only it may report, so that a program
  // that ends without pausing ends the wait too.
  void ProgramStarted();
  // Waits for the next report; false when none can come any more.
  bool AwaitPause();

 private:
  int reports_ = -1;   // read by the test
  int reporter_ = -1;  // handed to the program as its descriptor 3
};

}  // namespace tabrosa::cli::testing
