#include "atomic_file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_attributes.h"
#include "path_walk.h"
#include "replace_at.h"
#include "temporary_file.h"

namespace tabrosa {

namespace {

// Makes the renames in the folder durable; best effort, the content is already safe.
void SyncFolder(int folderFd) {
  const UniqueFd readable(openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (readable.IsOpen()) fsync(readable.Get());
}

}  // namespace

// A new file under a temporary name, renamed to `name` once it is complete: the steps of
// WriteAndRename, apart, so that the content may come in pieces.
struct FileReplacement::Pending {
  // `old`: the status of the regular file now called `name`, or nullptr.
  IoResult Begin(int folder, const std::string& fileName, const struct stat* old) {
    folderFd = folder;
    name = fileName;
    replaces = old != nullptr;
    if (replaces) oldStatus = *old;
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
    if (IoResult renamed = temporary.CloseAndRename(name); !renamed.Ok()) return renamed;
    return kept;
  }

  int folderFd = -1;
  std::string name;
  bool replaces = false;
  struct stat oldStatus {};
  TemporaryFile temporary;
};

IoResult WriteAndRename(int folderFd, const std::string& name, std::string_view data,
                        const struct stat* old, Durability durability) {
  FileReplacement::Pending pending;
  if (IoResult begun = pending.Begin(folderFd, name, old); !begun.Ok()) return begun;
  if (IoResult written = WriteAll(pending.temporary.Fd(), data); !written.Ok()) return written;
  return pending.Finish(durability);
}

IoResult CheckWritable(int folderFd, const std::string& name) {
  if (faccessat(folderFd, name.c_str(), W_OK, AT_EACCESS) != 0) return IoResult::FromErrno(errno);
  return IoResult::Success();
}

namespace {

// The status of the file `name` in `folderFd` when it is a regular file the user may write;
// anything else is refused.
IoResult StatusToReplace(int folderFd, const std::string& name, struct stat& info) {
  if (fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return IoResult::FromErrno(errno);
  }
  // Renaming over a device, pipe or folder would replace it by a plain file.
  if (!S_ISREG(info.st_mode)) return IoResult::Failure(std::string(kNotARegularFile));
  return CheckWritable(folderFd, name);
}

}  // namespace

IoResult ReplaceAt(int folderFd, const std::string& name, std::string_view data) {
  struct stat info {};
  if (IoResult replaceable = StatusToReplace(folderFd, name, info); !replaceable.Ok()) {
    return replaceable;
  }
  IoResult result = WriteAndRename(folderFd, name, data, &info, Durability::EachFile);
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
  return ReadRegularFileAt(static_cast<int>(folder_), name_, content);
}

IoResult FileRewrite::Read(FileContent& content) {
  return ReadRegularFileAt(static_cast<int>(folder_), name_, content);
}

IoResult FileRewrite::Replace(std::string_view data) const {
  return ReplaceAt(static_cast<int>(folder_), name_, data);
}

IoResult FileRewrite::BeginReplacement(FileReplacement& replacement) const {
  replacement.pending_.reset();
  struct stat info {};
  if (IoResult replaceable = StatusToReplace(static_cast<int>(folder_), name_, info);
      !replaceable.Ok()) {
    return replaceable;
  }
  auto pending = std::make_unique<FileReplacement::Pending>();
  if (IoResult begun = pending->Begin(static_cast<int>(folder_), name_, &info); !begun.Ok())
    return begun;
  replacement.pending_ = std::move(pending);
  return IoResult::Success();
}

FileReplacement::FileReplacement() = default;
FileReplacement::~FileReplacement() = default;

bool FileReplacement::Started() const {
  return pending_ != nullptr;
}

IoResult FileReplacement::Write(std::string_view piece) {
  if (!pending_) return IoResult::FromErrno(EBADF);
  return WriteAll(pending_->temporary.Fd(), piece);
}

IoResult FileReplacement::Commit() {
  if (!pending_) return IoResult::FromErrno(EBADF);
  const std::unique_ptr<Pending> pending = std::move(pending_);
  IoResult result = pending->Finish(Durability::EachFile);
  if (result.Ok()) SyncFolder(pending->folderFd);
  return result;
}

}  // namespace tabrosa
