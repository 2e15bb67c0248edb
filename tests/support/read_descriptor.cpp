/*
 * Wraps one readable descriptor in a move-only owner that closes it on destruction; the two
 * factories throw when they cannot provide it.
 */
#include "tests/support/read_descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

namespace tabrosa::cli::testing {

ReadDescriptor ReadDescriptor::PipeHolding(const std::string& bytes) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  // A pipe holds far more than the tests put into it: the write never blocks.
  const bool written =
      write(ends[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  // With the writing end closed, a reader gets end of file after the bytes instead of blocking.
  close(ends[1]);
  if (!written) {
    close(ends[0]);
    throw std::runtime_error("cannot fill a pipe");
  }
  return ReadDescriptor(ends[0]);
}

ReadDescriptor ReadDescriptor::Opened(const std::filesystem::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + path.string());
  return ReadDescriptor(fd);
}

// The source is left at -1, so only one object closes the descriptor.
ReadDescriptor::ReadDescriptor(ReadDescriptor&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

ReadDescriptor::~ReadDescriptor() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace tabrosa::cli::testing
