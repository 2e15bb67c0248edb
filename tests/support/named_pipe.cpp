/*
 * Creates FIFOs and feeds them from a forked child, since opening a FIFO for writing blocks until
 * a reader comes; the child's exit status tells Finish whether all bytes were written.
 */
#include "tests/support/named_pipe.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace tabrosa::cli::testing {

void MakeNamedPipe(const std::filesystem::path& path) {
  if (mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed: " + path.string());
}

NamedPipeWriter::NamedPipeWriter(const std::filesystem::path& pipe, const std::string& bytes) {
  const pid_t writer = fork();
  if (writer == 0) {
    // Only async-signal-safe calls in the child.
    const int fd = open(pipe.c_str(), O_WRONLY);
    const bool written =
        fd >= 0 && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    _exit(written ? 0 : 1);
  }
  if (writer < 0) throw std::runtime_error("fork failed");
  process_ = writer;
}

NamedPipeWriter::~NamedPipeWriter() {
  if (process_ > 0) {
    // The child may still be waiting for a reader; without the kill, Finish would wait forever.
    kill(process_, SIGKILL);
    Finish();
  }
}

bool NamedPipeWriter::Finish() {
  int status = 0;
  while (waitpid(process_, &status, 0) < 0 && errno == EINTR) {
  }
  // Keeps the destructor from signalling a process that is already reaped.
  process_ = -1;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace tabrosa::cli::testing
