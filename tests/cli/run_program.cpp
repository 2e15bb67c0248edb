/*
 * Starts a program in a forked child, waits for it and returns its exit code and output. The input
 * file is written before the fork, and the output files are read only after waitpid, when the
 * program has ended. The argument array is also built before the fork, because allocating memory
 * in the child is not async-signal-safe. A failed step in the child ends it with code 127; in the
 * parent it throws.
 */
#include "run_program.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "scratch_folder.h"

namespace tabrosa::cli::testing {

namespace {

constexpr uid_t kNobody = 65534;

int OpenForChild(const std::string& file, int flags) {
  const int fd = open(file.c_str(), flags | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot open " + file);
  return fd;
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void ExecProgram(const ProgramRun& run, char* const* argv, int in, int out, int err) {
  if (dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
  if (!run.workingDirectory.empty() && chdir(run.workingDirectory.c_str()) != 0) _exit(127);
  if (run.fileSizeLimit >= 0) {
    const rlimit limit{static_cast<rlim_t>(run.fileSizeLimit),
                       static_cast<rlim_t>(run.fileSizeLimit)};
    // Without this the system would kill the command instead of failing its write.
    signal(SIGXFSZ, SIG_IGN);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
  }
  if (run.withoutRootRights && geteuid() == 0) {
    // The groups must go first: after setuid the process has no right to change them.
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(127);
  }
  execvp(argv[0], argv);
  _exit(127);
}

}  // namespace

ProgramResult RunFormatProgram(const ProgramRun& run) {
  // Standard streams go through files: no pipe can fill up and block either side.
  ScratchFolder streams;
  const std::string inFile = streams.File("stdin");
  const std::string outFile = streams.File("stdout");
  const std::string errFile = streams.File("stderr");
  WriteBytes(inFile, run.standardInput);

  std::vector<std::string> argStrings{run.program.empty() ? TABROSA_FORMAT_BINARY : run.program};
  argStrings.insert(argStrings.end(), run.args.begin(), run.args.end());
  std::vector<char*> argv;
  // These pointers lead into argStrings, which must not change from here on.
  for (std::string& arg : argStrings) argv.push_back(arg.data());
  argv.push_back(nullptr);

  const int in = OpenForChild(inFile, O_RDONLY);
  const int out = OpenForChild(outFile, O_WRONLY | O_CREAT | O_TRUNC);
  // A duplicate shares the file position with `out`, so the two streams follow each other; opening
  // the file twice would let them overwrite one another.
  const int err = run.errorIntoOutput ? fcntl(out, F_DUPFD_CLOEXEC, 0)
                                      : OpenForChild(errFile, O_WRONLY | O_CREAT | O_TRUNC);
  const pid_t child = fork();
  if (child == 0) ExecProgram(run, argv.data(), in, out, err);
  close(in);
  close(out);
  close(err);
  if (child < 0) throw std::runtime_error("fork failed");

  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    // A signal may interrupt the wait, which is then simply repeated.
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  ProgramResult result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadBytes(outFile);
  if (!run.errorIntoOutput) result.err = ReadBytes(errFile);
  return result;
}

}  // namespace tabrosa::cli::testing
