#include "fileio/atomic_file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "fileio/posix/file_attributes.h"
#include "fileio/posix/path_walk.h"
#include "fileio/posix/replace_at.h"
#include "fileio/posix/temporary_file.h"

namespace tabrosa {

namespace {

// Makes the renames in the folder durable; best effort, the content is already safe.
void SyncFolder(int folderFd) {
  const UniqueFd readable(openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (readable.IsOpen()) fsync(readable.Get());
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

FileVersion VersionOf(const struct stat& status) {
  return FileVersion{
      FileId{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)},
      static_cast<std::uint64_t>(status.st_size),
      static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

// A new file under a temporary name, renamed to `name` once it is complete: the steps of
// WriteAndRename, apart, so that the content may come in pieces. Whole or in pieces, a new
// content takes the old one's place only here, in Finish.
struct FileReplacement::Pending {
  // `old`: the status of the regular file now called `name`, or nullptr. `expected`: the
  // version of it that the new content was made from, or nullptr.
  IoResult Begin(int folder, const std::string& fileName, const struct stat* old,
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

  IoResult Finish(Durability durability) {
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

  int folderFd = -1;
  std::string name;
  bool replaces = false;
  struct stat oldStatus {};
  std::optional<FileVersion> madeFrom;
  TemporaryFile temporary;
};

IoResult WriteAndRename(int folderFd, const std::string& name, std::string_view data,
                        const struct stat* old, Durability durability,
                        const FileVersion* expected) {
  FileReplacement::Pending pending;
  if (IoResult begun = pending.Begin(folderFd, name, old, expected); !begun.Ok()) return begun;
  if (IoResult written = WriteAll(pending.temporary.Fd(), data); !written.Ok()) return written;
  return pending.Finish(durability);
}

IoResult CheckWritable(int folderFd, const std::string& name) {
  if (faccessat(folderFd, name.c_str(), W_OK, AT_EACCESS) != 0) return IoResult::FromErrno(errno);
  return IoResult::Success();
}

namespace {

// Starts the replacement of the existing file `name` in `folderFd`: a regular file the user
// may write, and with `expected`, still that version of it (no temporary file is made for a
// file already changed; Finish looks again at the end).
IoResult BeginReplacing(int folderFd, const std::string& name, const FileVersion* expected,
                        FileReplacement::Pending& pending) {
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
  return pending.Begin(folderFd, name, &info, expected);
}

}  // namespace

IoResult ReplaceAt(int folderFd, const std::string& name, std::string_view data,
                   const FileVersion* expected) {
  FileReplacement::Pending pending;
  if (IoResult begun = BeginReplacing(folderFd, name, expected, pending); !begun.Ok()) {
    return begun;
  }
  if (IoResult written = WriteAll(pending.temporary.Fd(), data); !written.Ok()) return written;
  IoResult result = pending.Finish(Durability::EachFile);
  if (result.Ok()) SyncFolder(folderFd);
  return result;
}

IoResult WriteFileContent(const std::string& path, std::string_view data) {
  FileLocation file;
  if (IoResult located = LocateFile(path, file); !located.Ok()) return located;
  if (file.exists) return ReplaceAt(file.folder.Get(), file.name, data);
  IoResult result =
      WriteAndRename(file.folder.Get(), file.name, data, nullptr, Durability::EachFile);
  if (result.Ok()) SyncFolder(file.folder.Get());
  return result;
}

FileRewrite::~FileRewrite() {
  if (folder_ != kNoSystemHandle) close(static_cast<int>(folder_));
}

IoResult FileRewrite::Locate(const std::string& path) {
  readVersion_.reset();
  links_ = 1;
  FileLocation location;
  IoResult located = LocateFile(path, location);
  if (located.Ok() && !location.exists) located = IoResult::FromErrno(ENOENT);
  if (!located.Ok()) return located;
  if (folder_ != kNoSystemHandle) close(static_cast<int>(folder_));
  folder_ = location.folder.Release();
  name_ = std::move(location.name);
  return IoResult::Success();
}

IoResult FileRewrite::CheckRegularFile() const {
  struct stat info {};
  // A file that cannot even be looked at is refused by reading it, with its own reason.
  if (fstatat(static_cast<int>(folder_), name_.c_str(), &info, 0) == 0 && !S_ISREG(info.st_mode)) {
    return IoResult::Failure(std::string(kNotARegularFile));
  }
  return IoResult::Success();
}

IoResult FileRewrite::Read(std::string& content) {
  FileContent read;
  const IoResult result = Read(read);
  content.assign(read.View());
  return result;
}

IoResult FileRewrite::Read(FileContent& content) {
  struct stat status {};
  IoResult read = ReadRegularFileAt(static_cast<int>(folder_), name_, content, &status);
  if (read.Ok()) {
    readVersion_ = VersionOf(status);
    links_ = static_cast<std::uint64_t>(status.st_nlink);
  }
  return read;
}

IoResult FileRewrite::Replace(std::string_view data) const {
  return ReplaceAt(static_cast<int>(folder_), name_, data, ReadVersion());
}

IoResult FileRewrite::BeginReplacement(FileReplacement& replacement) const {
  replacement.pending_.reset();
  auto pending = std::make_unique<FileReplacement::Pending>();
  if (IoResult begun = BeginReplacing(static_cast<int>(folder_), name_, ReadVersion(), *pending);
      !begun.Ok()) {
    return begun;
  }
  replacement.pending_.reset(pending.release());
  return IoResult::Success();
}

void FileReplacement::PendingDeleter::operator()(Pending* pending) const {
  delete pending;
}

IoResult FileReplacement::Write(std::string_view piece) {
  if (!pending_) return IoResult::FromErrno(EBADF);
  return WriteAll(pending_->temporary.Fd(), piece);
}

IoResult FileReplacement::Commit() {
  if (!pending_) return IoResult::FromErrno(EBADF);
  const auto pending = std::move(pending_);
  IoResult result = pending->Finish(Durability::EachFile);
  if (result.Ok()) SyncFolder(pending->folderFd);
  return result;
}

}  // namespace tabrosa
