/*
 * Runs a program in a child process whose standard streams are files in a scratch folder, and
 * turns its end into a ProgramResult. The constructor prepares argument and environment arrays and
 * opens the files before it forks, so that the child has only system calls left to make before
 * exec. Wait reaps the child and reads the files back, and it clears pid_, on which Send and the
 * destructor rely to know whether there is still a process to signal.
 */
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace tabrosa::cli::testing {

namespace {

constexpr uid_t kNobody = 65534;

// Close-on-exec keeps these descriptors out of the program: only the copies that dup2 makes at 0,
// 1 and 2 outlive exec.
int OpenForChild(const std::string& file, int flags) {
  const int fd = open(file.c_str(), flags | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot open " + file);
  return fd;
}

bool SetLimit(int resource, long long limit) {
  const rlimit value{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
  return setrlimit(resource, &value) == 0;
}

// Mounts `folder` onto itself read-only, seen by this process alone.
bool MountReadOnly(const char* folder) {
  // The mounts are made private first, or the new one could spread to the parent's namespace. The
  // read-only flag needs the second call, since the first bind mount ignores it.
  return unshare(CLONE_NEWNS) == 0 &&
         mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount(folder, folder, nullptr, MS_BIND, nullptr) == 0 &&
         mount(nullptr, folder, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void ExecProgram(const ProgramRun& run, char* const* argv, char* const* envp, int in,
                              int out, int err) {
  if (dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
  if (run.descriptor3 >= 0) {
    // dup2 onto itself would keep the close-on-exec flag.
    if (run.descriptor3 == 3 ? fcntl(3, F_SETFD, 0) != 0 : dup2(run.descriptor3, 3) < 0) {
      _exit(127);
    }
  }
  // An open descriptor wins over the path; with neither, the child keeps the directory it got from
  // the test.
  if (run.workingDirectoryFd >= 0) {
    if (fchdir(run.workingDirectoryFd) != 0) _exit(127);
  } else if (!run.workingDirectory.empty() && chdir(run.workingDirectory.c_str()) != 0) {
    _exit(127);
  }
  if (run.fileSizeLimit >= 0) {
    // Without this the system would kill the command instead of failing its write.
    signal(SIGXFSZ, SIG_IGN);
    if (!SetLimit(RLIMIT_FSIZE, run.fileSizeLimit)) _exit(127);
  }
  if (run.addressSpaceLimit >= 0 && !SetLimit(RLIMIT_AS, run.addressSpaceLimit)) _exit(127);
  if (!run.readOnlyFolder.empty() && !MountReadOnly(run.readOnlyFolder.c_str())) {
    _exit(kCannotMountReadOnly);
  }
  // Rights go last, because mounting above needs them, and the user goes after the groups, because
  // an ordinary user may change neither groups nor group id.
  if (run.withoutRootRights && geteuid() == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(127);
  }
  // Returns only on failure, so the test sees exit code 127, as from a shell that finds no such
  // command.
  execvpe(argv[0], argv, envp);
  _exit(127);
}

}  // namespace

RunningProgram::RunningProgram(const ProgramRun& run) {
  const std::string inFile = streams_.File("stdin");
  WriteBytes(inFile, run.standardInput);

  std::vector<std::string> argStrings{run.program.empty() ? TABROSA_FORMAT_BINARY : run.program};
  argStrings.insert(argStrings.end(), run.args.begin(), run.args.end());
  std::vector<char*> argv;
  // The pointers lead into argStrings, which must be complete by now: growing it later could move
  // the strings.
  for (std::string& arg : argStrings) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStrings;
  for (char** variable = environ; *variable != nullptr; ++variable)
    envStrings.emplace_back(*variable);
  envStrings.insert(envStrings.end(), run.environment.begin(), run.environment.end());
  std::vector<char*> envp;
  for (std::string& variable : envStrings) envp.push_back(variable.data());
  envp.push_back(nullptr);

  const int in = OpenForChild(inFile, O_RDONLY);
  const int out = OpenForChild(
      run.standardOutputFile.empty() ? streams_.File("stdout") : run.standardOutputFile,
      O_WRONLY | O_CREAT | O_TRUNC);
  outputElsewhere_ = !run.standardOutputFile.empty();
  errorIntoOutput_ = run.errorIntoOutput;
  // A duplicate shares the file offset of `out`, so the two streams follow each other instead of
  // overwriting, and each descriptor can be closed on its own.
  const int err = errorIntoOutput_
                      ? fcntl(out, F_DUPFD_CLOEXEC, 0)
                      : OpenForChild(streams_.File("stderr"), O_WRONLY | O_CREAT | O_TRUNC);
  pid_ = fork();
  if (pid_ == 0) ExecProgram(run, argv.data(), envp.data(), in, out, err);
  close(in);
  close(out);
  close(err);
  if (pid_ < 0) throw std::runtime_error("fork failed");
}

RunningProgram::~RunningProgram() {
  // Not waited for: a test gave up on it, and it must not outlive the test.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    Wait();
  }
}

ProgramResult RunningProgram::Wait() {
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  // Once reaped, the number may go to another process, so nothing may signal it any more.
  pid_ = -1;
  ProgramResult result;
  // A program that exits with 3 gives exitCode 3 and signal 0; one ended by SIGKILL gives -1 and
  // 9.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  if (!outputElsewhere_) result.out = ReadBytes(streams_.File("stdout"));
  if (!errorIntoOutput_) result.err = ReadBytes(streams_.File("stderr"));
  return result;
}

int SignalNumber(StopSignal signal) {
  switch (signal) {
    case StopSignal::kTerminate:
      return SIGTERM;
    case StopSignal::kInterrupt:
      return SIGINT;
    case StopSignal::kHangUp:
      return SIGHUP;
  }
  return SIGKILL;
}

bool RunningProgram::Send(StopSignal signal) const {
  return pid_ > 0 && kill(pid_, SignalNumber(signal)) == 0;
}

std::unique_ptr<RunningProgram> StartFormatProgram(const ProgramRun& run) {
  return std::make_unique<RunningProgram>(run);
}

ProgramResult RunFormatProgram(const ProgramRun& run) {
  return RunningProgram(run).Wait();
}

}  // namespace tabrosa::cli::testing
