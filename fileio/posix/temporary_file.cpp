/*
 * Creates a file under a random name, then either renames it into place or deletes it. Create
 * registers the name for removal on a signal; Remove and a successful RenameTo withdraw it. A
 * non-empty name_ marks a file still to be deleted, so after a rename the destructor deletes
 * nothing.
 */
#include "fileio/posix/temporary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "fileio/posix/removal_on_signal.h"
#include "fileio/temporary_name.h"

namespace tabrosa {

TemporaryFile::~TemporaryFile() {
  Remove();
}

IoResult TemporaryFile::Create(int folderFd, std::string_view forName, mode_t mode) {
  Remove();
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = TemporaryNameFor(forName, random);
    // Created and registered for removal as one step: no signal can come in between.
    const SignalsHeldBack heldBack;
    const int fd =
        openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) {
      folderFd_ = folderFd;
      name_ = std::move(name);
      fd_.Reset(fd);
      removalTicket_ = RegisterForRemoval(folderFd_, name_);
      return IoResult::Success();
    }
    // Only a name already taken is worth another random ending; any other error ends the attempts
    // at once.
    if (errno != EEXIST) return IoResult::FromErrno(errno);
  }
  return IoResult::FromErrno(EEXIST);
}

IoResult TemporaryFile::Close() {
  // A failed close is not tried again: the descriptor is gone either way.
  const int fd = fd_.Release();
  if (fd >= 0 && close(fd) != 0) return IoResult::FromErrno(errno);
  return IoResult::Success();
}

IoResult TemporaryFile::RenameTo(const std::string& name) {
  const SignalsHeldBack heldBack;
  // On failure name_ and the ticket stay set, so Remove still deletes the file later.
  if (renameat(folderFd_, name_.c_str(), folderFd_, name.c_str()) != 0) {
    return IoResult::FromErrno(errno);
  }
  ForgetRemoval(removalTicket_);
  removalTicket_ = -1;
  name_.clear();
  return IoResult::Success();
}

void TemporaryFile::Remove() {
  // Comes before the check of name_, since a file renamed without Close still has its descriptor
  // open.
  fd_.Reset();
  if (name_.empty()) return;
  const SignalsHeldBack heldBack;
  unlinkat(folderFd_, name_.c_str(), 0);
  ForgetRemoval(removalTicket_);
  removalTicket_ = -1;
  name_.clear();
}

}  // namespace tabrosa
