// Runs the built tabrosa-format (or another program) as a user would from a shell, and
// collects what it did.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace tabrosa::cli::testing {

// The fields marked POSIX are left alone on Windows, whose tests do without them.
struct ProgramRun {
  std::vector<std::string> args;  // after the program name
  std::string standardInput;
  // POSIX: when the tests run as root, permissions bind nobody: run the command as the user
  // "nobody" instead. Has no effect for any other user.
  bool withoutRootRights = false;
  // POSIX: largest file the command may write (RLIMIT_FSIZE), or -1 for no limit. Writing beyond it
  // fails with "File too large".
  long long fileSizeLimit = -1;
  // POSIX: most memory the command may map (RLIMIT_AS), or -1 for no limit.
  long long addressSpaceLimit = -1;
  std::string workingDirectory;  // empty: the test's own
  // POSIX: when open, the working directory instead of workingDirectory: reaches folders deeper
  // than any path can name.
  int workingDirectoryFd = -1;
  // "NAME=value" added to the test's own environment.
  std::vector<std::string> environment;
  // POSIX: when open, handed to the command as its descriptor 3.
  int descriptor3 = -1;
  // POSIX: when given, this folder is read-only for the command alone (a read-only mount in a mount
  // namespace of its own). Where that cannot be arranged, the command does not run and its
  // exit code is kCannotMountReadOnly.
  std::string readOnlyFolder;
  // Standard error goes into `out` too, so that the order of everything shown can be told.
  bool errorIntoOutput = false;
  // Windows: standard output goes to the test's console instead of `out`.
  bool outputToConsole = false;
  // When given, standard output goes to this file (/dev/null, say) instead of into `out`: for
  // output larger than a test should hold.
  std::string standardOutputFile;
  // Empty for the built tabrosa-format; a name without a slash is looked up on PATH.
  std::string program;
};

inline constexpr int kCannotMountReadOnly = 125;

// The signals by which a user or the system ends a program: kill, Ctrl-C, a closed terminal.
enum class StopSignal { kTerminate, kInterrupt, kHangUp };
// The system's number of `signal`, as ProgramResult::signal gives it.
int SignalNumber(StopSignal signal);

struct ProgramResult {
  // -1 when the program did not exit normally (a crash); on Windows the exit code as the
  // system gives it, an NTSTATUS such as STATUS_CONTROL_C_EXIT for a program so ended.
  int exitCode = -1;
  int signal = 0;  // the signal that ended it, if one did
  std::string out;
  std::string err;
};

// A command started and not yet waited for; its standard streams go through files, so that
// no pipe can fill up and block either side.
class RunningProgram {
 public:
  explicit RunningProgram(const ProgramRun& run);
  ~RunningProgram();  // ends the command, if Wait was not called
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  // Sends `signal` to the command; false when it cannot be sent (on Windows, which has no
  // signals).
  bool Send(StopSignal signal) const;
  // Waits for the command to end.
  ProgramResult Wait();

 private:
  ScratchFolder streams_;
  int pid_ = -1;
  std::intptr_t process_ = -1;  // on Windows, its handle
  bool errorIntoOutput_ = false;
  bool outputElsewhere_ = false;
};

std::unique_ptr<RunningProgram> StartFormatProgram(const ProgramRun& run);
ProgramResult RunFormatProgram(const ProgramRun& run);
inline ProgramResult RunFormatProgram(std::vector<std::string> args, std::string input = {}) {
  ProgramRun run;
  run.args = std::move(args);
  run.standardInput = std::move(input);
  return RunFormatProgram(run);
}

}  // namespace tabrosa::cli::testing
