/*
 * Runs a child with pipes on its standard input, output and error, and collects what it writes.
 * RunChild spawns it, closes the child's ends in this process, lets Exchange move the data until
 * its own ends are closed, and only then waits for the exit status. That order matters: with a
 * write end still open here the output would never end, and waiting before reading could block on
 * a full pipe. A closed end is -1, which poll ignores, so the descriptors themselves record how
 * far the exchange is.
 */
#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>

extern char** environ;

namespace tabrosa {

namespace {

// A pipe whose ends close themselves; both are closed on exec, the child gets its end by dup2.
class Pipe {
 public:
  Pipe() {
    // pipe2 sets the flag as it creates the pipe, so a child spawned by another thread cannot
    // inherit an end and keep the pipe open.
    if (pipe2(ends_.data(), O_CLOEXEC) != 0) ends_ = {-1, -1};
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  // A copy would close the same descriptors twice, and by then the number could belong to another
  // file.
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  bool Ok() const { return ends_[0] >= 0; }
  int Read() const { return ends_[0]; }
  int Write() const { return ends_[1]; }
  void CloseRead() { Close(ends_[0]); }
  void CloseWrite() { Close(ends_[1]); }

 private:
  static void Close(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  std::array<int, 2> ends_{};
};

// Writes `input` to the child and reads its output and messages, all at once, so that
// neither side waits for the other with a full pipe.
void Exchange(Pipe& in, Pipe& out, Pipe& err, std::string_view input, ChildResult& result) {
  if (input.empty()) {
    in.CloseWrite();
  } else {
    fcntl(in.Write(), F_SETFL, O_NONBLOCK);  // a full pipe must not hold up the reading
  }
  for (;;) {
    // Built anew each round, because an end closed in the last one is now -1.
    std::array<pollfd, 3> watched = {
        {{in.Write(), POLLOUT, 0}, {out.Read(), POLLIN, 0}, {err.Read(), POLLIN, 0}}};
    if (watched[0].fd < 0 && watched[1].fd < 0 && watched[2].fd < 0) return;
    if (poll(watched.data(), watched.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Errors count too: once the child has closed its input, write fails with EPIPE and the end is
    // closed. A partial write keeps the rest, so 65536 of 100000 bytes written leave 34464 for
    // later rounds.
    if (watched[0].revents != 0) {
      const ssize_t written = write(in.Write(), input.data(), input.size());
      if (written > 0) input.remove_prefix(static_cast<std::size_t>(written));
      if ((written < 0 && errno != EINTR && errno != EAGAIN) || input.empty()) in.CloseWrite();
    }
    const auto drain = [](Pipe& pipe, short events, std::string& into) {
      if (events == 0) return;
      char buffer[64 * 1024];
      const ssize_t got = read(pipe.Read(), buffer, sizeof buffer);
      if (got > 0) {
        into.append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        // End of file or a real error ends this stream; after EINTR the next round reads again.
        pipe.CloseRead();
      }
    };
    drain(out, watched[1].revents, result.out);
    drain(err, watched[2].revents, result.err);
  }
}

// This process's environment without the variables named in `removed`, ended by nullptr.
std::vector<char*> ChildEnvironment(const std::vector<std::string>& removed) {
  std::vector<char*> kept;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view variable(*entry);
    const std::string_view name = variable.substr(0, variable.find('='));
    // The match is exact and in letter case; "GIT_DIFF_OPTS=-u5" is compared as GIT_DIFF_OPTS. The
    // kept pointers still point into environ, not to copies.
    if (std::find(removed.begin(), removed.end(), name) == removed.end()) kept.push_back(*entry);
  }
  kept.push_back(nullptr);
  return kept;
}

}  // namespace

ChildResult RunChild(const std::vector<std::string>& args, std::string_view input,
                     const std::vector<std::string>& removed) {
  ChildResult result;
  Pipe in, out, err;
  if (!in.Ok() || !out.Ok() || !err.Ok()) {
    result.started = IoResult::FromErrno(errno);
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.Read(), 0);
  posix_spawn_file_actions_adddup2(&actions, out.Write(), 1);
  posix_spawn_file_actions_adddup2(&actions, err.Write(), 2);
  // The child writes to its pipes as any program does, whatever this process ignores.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> environment = ChildEnvironment(removed);
  pid_t child = -1;
  const int spawned =
      posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) {
    // posix_spawnp returns the error number instead of setting errno.
    result.started = IoResult::FromErrno(spawned);
    return result;
  }
  in.CloseRead();
  out.CloseWrite();
  err.CloseWrite();
  Exchange(in, out, err, input, result);
  // If poll failed, this end may still be open, and a child reading to the end of its input would
  // keep waitpid waiting.
  in.CloseWrite();

  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal has no exit code; -1 makes Succeeded answer false.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace tabrosa
