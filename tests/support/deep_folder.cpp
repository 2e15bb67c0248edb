/*
 * Builds a chain of nested folders and keeps one descriptor, fd_, open on the innermost. The
 * constructor moves fd_ down level by level, and the other methods pass it to the *at calls with a
 * short name, so no long path ever reaches the system. Failures throw through Require, except in
 * Get and ReadLink, which return an empty string.
 */
#include "tests/support/deep_folder.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace tabrosa::cli::testing {

namespace {

void Require(bool done, const std::string& what) {
  if (!done) throw std::runtime_error("deep folder: cannot " + what);
}

}  // namespace

DeepFolder::DeepFolder() {
  const std::string name(250, 'd');
  fd_ = open(scratch_.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  Require(fd_ >= 0, "open the scratch folder");
  for (int i = 0; i < 20; ++i) {
    Require(mkdirat(fd_, name.c_str(), 0755) == 0, "make a folder");
    const int deeper = openat(fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    close(fd_);
    // The parent is already closed, so a failed open leaves fd_ at -1 with nothing left to close.
    fd_ = deeper;
    Require(fd_ >= 0, "open a folder");
    relative_ += name + "/";
  }
  // Twenty times 251 bytes makes 5020, above Linux's PATH_MAX of 4096.
  Require(scratch_.Path().string().size() + relative_.size() > PATH_MAX, "go deeper than PATH_MAX");
}

DeepFolder::~DeepFolder() {
  if (fd_ >= 0) close(fd_);
}

void DeepFolder::MakeFolder(std::string_view name) const {
  Require(mkdirat(fd_, std::string(name).c_str(), 0755) == 0, "make " + std::string(name));
}

void DeepFolder::Put(std::string_view name, std::string_view bytes) const {
  const int fd =
      openat(fd_, std::string(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  Require(fd >= 0, "create " + std::string(name));
  const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  // Closed before the check, so that a throw does not leak the descriptor.
  close(fd);
  Require(written, "write " + std::string(name));
}

std::string DeepFolder::Get(std::string_view name) const {
  const int fd = openat(fd_, std::string(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string content;
  char buffer[1 << 14];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) content.append(buffer, got);
  close(fd);
  return content;
}

void DeepFolder::MakeLink(std::string_view target, std::string_view name) const {
  // The target is stored as given and need not exist.
  Require(symlinkat(std::string(target).c_str(), fd_, std::string(name).c_str()) == 0,
          "link " + std::string(name));
}

std::string DeepFolder::ReadLink(std::string_view name) const {
  char target[PATH_MAX];
  const ssize_t size = readlinkat(fd_, std::string(name).c_str(), target, sizeof target);
  // readlinkat adds no terminating zero, so the length has to come from its result.
  return size < 0 ? std::string() : std::string(target, static_cast<std::size_t>(size));
}

}  // namespace tabrosa::cli::testing
