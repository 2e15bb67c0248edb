/*
 * Reads bytes from a file it opened itself or from a descriptor lent to it; `owned_` records
 * which, so that Open, Borrow and the destructor close only its own.
 */
#include "fileio/input_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "fileio/posix/path_walk.h"

namespace tabrosa {

InputStream::~InputStream() {
  if (owned_) close(fd_);
}

IoResult InputStream::Open(const std::string& path) {
  if (owned_) close(fd_);
  fd_ = OpenPath(path, O_RDONLY | O_CLOEXEC);
  owned_ = fd_ >= 0;
  return fd_ >= 0 ? IoResult::Success() : IoResult::FromErrno(errno);
}

void InputStream::Borrow(int fd) {
  if (owned_) close(fd_);
  fd_ = fd;
  owned_ = false;
}

IoResult InputStream::Read(char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  ssize_t read_ = 0;
  do {
    read_ = read(fd_, buffer, size);
  } while (read_ < 0 && errno == EINTR);
  if (read_ < 0) return IoResult::FromErrno(errno);
  // For a nonzero `size`, success with 0 bytes means the end of the input.
  got = static_cast<std::size_t>(read_);
  return IoResult::Success();
}

}  // namespace tabrosa
