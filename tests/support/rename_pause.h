// A program stopped just before it renames a temporary file into place, or just after it
// created one, so that a test can act then: end it with a signal, or change the file it is
// about to replace and let it go on. The library tabrosa_pause_before_rename, preloaded into
// the program, reports on its descriptor 3 each time one of its threads comes to that point,
// and that thread then waits until the test lets it go on (or for ever).
#pragma once

#include "tests/support/run_program.h"

namespace tabrosa::cli::testing {

// Where the program's threads stop.
enum class PausePoint {
  kBeforeRename,  // a temporary file is complete and closed, and about to be renamed
  kAfterCreate,   // a temporary file has just been created, still empty and unregistered
};

class RenamePause {
 public:
  explicit RenamePause(PausePoint point = PausePoint::kBeforeRename);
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
  // Lets every thread that waits go on, and every later one pass without stopping.
  void Resume();

 private:
  PausePoint point_;
  int reports_ = -1;   // kept by the test: reports come in, and Resume goes out
  int reporter_ = -1;  // handed to the program as its descriptor 3
};

}  // namespace tabrosa::cli::testing
