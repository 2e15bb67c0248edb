#include "fileio/posix/replace_at.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "fileio/file_io.h"
#include "fileio/posix/file_attributes.h"
#include "fileio/posix/unique_fd.h"

namespace tabrosa {

namespace {

std::int64_t Nanoseconds(const struct timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// Whether `name` in `folderFd` is still the file `expected` describes: no link, no other file
// put in its place, nothing written to it.
IoResult CheckUnchanged(int folderFd, const std::string& name, const FileVersion& expected) {
  struct stat now {};
  if (fstatat(folderFd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 && errno != ENOENT) {
    return IoResult::FromErrno(errno);
  }
  if (!S_ISREG(now.st_mode) || VersionOf(now) != expected) {
    return IoResult::Failure(std::string(kChangedSinceRead));
  }
  return IoResult::Success();
}

}  // namespace

void SyncFolder(int folderFd) {
  const UniqueFd readable(openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (readable.IsOpen()) fsync(readable.Get());
}

FileVersion VersionOf(const struct stat& status) {
  return FileVersion{
      FileId{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)},
      static_cast<std::uint64_t>(status.st_size), Nanoseconds(status.st_mtim),
      Nanoseconds(status.st_ctim)};
}

IoResult ReplacementAt::Begin(int folder, const std::string& fileName, const struct stat* old,
                              const FileVersion* expected) {
  folderFd = folder;
  name = fileName;
  replaces = old != nullptr;
  if (replaces) oldStatus = *old;
  if (expected != nullptr) madeFrom = *expected;
  // A new file gets the usual bits at once. One that takes an old file's place stays private
  // until it has that file's bits, so no one can read what the old file did not show them.
  return temporary.Create(folderFd, name, replaces ? 0600 : 0666);
}

IoResult ReplacementAt::Finish(Durability durability) {
  IoResult kept = IoResult::Success();
  if (replaces) {
    kept = KeepAttributes(folderFd, name, oldStatus, temporary.Fd());
    if (!kept.Ok()) return kept;
  }
  if (durability == Durability::EachFile && fsync(temporary.Fd()) != 0) {
    return IoResult::FromErrno(errno);
  }
  if (IoResult closed = temporary.Close(); !closed.Ok()) return closed;
  // As late as can be: another program may have saved the file while this one formatted it.
  if (madeFrom) {
    if (IoResult unchanged = CheckUnchanged(folderFd, name, *madeFrom); !unchanged.Ok()) {
      return unchanged;
    }
  }
  if (IoResult renamed = temporary.RenameTo(name); !renamed.Ok()) return renamed;
  return kept;
}

IoResult WriteAndRename(int folderFd, const std::string& name, std::string_view data,
                        const struct stat* old, Durability durability,
                        const FileVersion* expected) {
  ReplacementAt replacement;
  if (IoResult begun = replacement.Begin(folderFd, name, old, expected); !begun.Ok()) {
    return begun;
  }
  if (IoResult written = WriteAll(replacement.temporary.Fd(), data); !written.Ok()) {
    return written;
  }
  return replacement.Finish(durability);
}

IoResult CheckWritable(int folderFd, const std::string& name) {
  if (faccessat(folderFd, name.c_str(), W_OK, AT_EACCESS) != 0) return IoResult::FromErrno(errno);
  return IoResult::Success();
}

IoResult BeginReplacing(int folderFd, const std::string& name, const FileVersion* expected,
                        ReplacementAt& replacement) {
  if (expected != nullptr) {
    if (IoResult unchanged = CheckUnchanged(folderFd, name, *expected); !unchanged.Ok()) {
      return unchanged;
    }
  }
  struct stat info {};
  if (fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return IoResult::FromErrno(errno);
  }
  // Renaming over a device, pipe or folder would replace it by a plain file.
  if (!S_ISREG(info.st_mode)) return IoResult::Failure(std::string(kNotARegularFile));
  if (IoResult writable = CheckWritable(folderFd, name); !writable.Ok()) return writable;
  return replacement.Begin(folderFd, name, &info, expected);
}

IoResult ReplaceAt(int folderFd, const std::string& name, std::string_view data,
                   const FileVersion* expected) {
  ReplacementAt replacement;
  if (IoResult begun = BeginReplacing(folderFd, name, expected, replacement); !begun.Ok()) {
    return begun;
  }
  if (IoResult written = WriteAll(replacement.temporary.Fd(), data); !written.Ok()) {
    return written;
  }
  IoResult result = replacement.Finish(Durability::EachFile);
  if (result.Ok()) SyncFolder(folderFd);
  return result;
}

}  // namespace tabrosa
