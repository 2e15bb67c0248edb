// Runs the built tabrosa-format (or another program) as a user would from a shell, and
// collects what it did.
#pragma once

#include <string>
#include <vector>

namespace tabrosa::cli::testing {

struct ProgramRun {
  std::vector<std::string> args;  // after the program name
  std::string standardInput;
  // When the tests run as root, permissions bind nobody: run the command as the user
  // "nobody" instead. Has no effect for any other user.
  bool withoutRootRights = false;
  // Largest file the command may write (RLIMIT_FSIZE), or -1 for no limit. Writing beyond it
  // fails with "File too large".
  long long fileSizeLimit = -1;
  std::string workingDirectory;  // empty: the test's own
  // Standard error goes into `out` too, so that the order of everything shown can be told.
  bool errorIntoOutput = false;
  // Empty for the built tabrosa-format; a name without a slash is looked up on PATH.
  std::string program;
};

struct ProgramResult {
  int exitCode = -1;  // -1 when the program did not exit normally (a crash)
  std::string out;
  std::string err;
};

ProgramResult RunFormatProgram(const ProgramRun& run);
inline ProgramResult RunFormatProgram(std::vector<std::string> args, std::string input = {}) {
  ProgramRun run;
  run.args = std::move(args);
  run.standardInput = std::move(input);
  return RunFormatProgram(run);
}

}  // namespace tabrosa::cli::testing
