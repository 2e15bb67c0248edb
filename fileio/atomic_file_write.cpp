#include "atomic_file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_attributes.h"
#include "temporary_file.h"

namespace tabrosa {

namespace {

// How a new file's content is made durable before it takes the old one's place.
enum class Durability {
  EachFile,  // flushed before the rename: after a crash the name holds the old or new content
  Later,     // left to OutputFolder::Sync, for many files at once
};

// Writes `data` into a new file in `folderFd` and renames it to `name` there. `old` is the
// status of the regular file now called `name`, whose attributes the new one takes over, or
// nullptr when there is none.
IoResult WriteAndRename(int folderFd, const std::string& name, std::string_view data,
                        const struct stat* old, Durability durability) {
  // A new file gets the usual bits at once. One that takes an old file's place stays private
  // until it has that file's bits, so no one can read what the old file did not show them.
  TemporaryFile temporary;
  if (IoResult created = temporary.Create(folderFd, name, old != nullptr ? 0600 : 0666);
      !created.Ok()) {
    return created;
  }
  if (IoResult written = WriteAll(temporary.Fd(), data); !written.Ok()) return written;
  IoResult kept = IoResult::Success();
  if (old != nullptr) {
    kept = KeepAttributes(folderFd, name, *old, temporary.Fd());
    if (!kept.Ok()) return kept;
  }
  if (durability == Durability::EachFile && fsync(temporary.Fd()) != 0) {
    return IoResult::FromErrno(errno);
  }
  if (IoResult renamed = temporary.CloseAndRename(name); !renamed.Ok()) return renamed;
  return kept;
}

// Makes the renames in the folder durable; best effort, the content is already safe.
void SyncFolder(int folderFd) {
  const UniqueFd readable(openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (readable.IsOpen()) fsync(readable.Get());
}

// Whether the user may write the file `name` in `folderFd`. A rename would succeed on a
// read-only file in a writable folder; the user's "read-only" means "do not change it".
IoResult CheckWritable(int folderFd, const std::string& name) {
  if (faccessat(folderFd, name.c_str(), W_OK, AT_EACCESS) != 0) return IoResult::FromErrno(errno);
  return IoResult::Success();
}

}  // namespace

IoResult ReplaceFileContent(const FileLocation& file, std::string_view data) {
  const int folderFd = file.folder.Get();
  struct stat info {};
  if (fstatat(folderFd, file.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return IoResult::FromErrno(errno);
  }
  // Renaming over a device, pipe or folder would replace it by a plain file.
  if (!S_ISREG(info.st_mode)) return IoResult::Failure(std::string(kNotARegularFile));
  if (IoResult writable = CheckWritable(folderFd, file.name); !writable.Ok()) return writable;
  IoResult result = WriteAndRename(folderFd, file.name, data, &info, Durability::EachFile);
  if (result.Ok()) SyncFolder(folderFd);
  return result;
}

IoResult WriteFileContent(const std::string& path, std::string_view data) {
  FileLocation file;
  if (IoResult located = LocateFile(path, file); !located.Ok()) return located;
  if (file.exists) return ReplaceFileContent(file, data);
  IoResult result =
      WriteAndRename(file.folder.Get(), file.name, data, nullptr, Durability::EachFile);
  if (result.Ok()) SyncFolder(file.folder.Get());
  return result;
}

IoResult OutputFolder::Open(int parentFd, const std::string& name) {
  fd_.Reset(openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  return fd_.IsOpen() ? IoResult::Success() : IoResult::FromErrno(errno);
}

bool OutputFolder::IsSameFolderAs(int fd) const {
  struct stat mine {};
  struct stat other {};
  if (!fd_.IsOpen() || fstat(fd_.Get(), &mine) != 0 || fstat(fd, &other) != 0) return false;
  return mine.st_dev == other.st_dev && mine.st_ino == other.st_ino;
}

IoResult OutputFolder::WriteFile(const std::string& name, std::string_view data) const {
  if (!fd_.IsOpen()) return IoResult::FromErrno(EBADF);
  // Only a bare name: anything else could lead out of this folder.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
    return IoResult::Failure("Invalid file name");
  }
  struct stat existing {};
  const struct stat* old = nullptr;
  if (fstatat(fd_.Get(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(existing.st_mode)) return IoResult::FromErrno(EISDIR);
    if (S_ISREG(existing.st_mode)) {
      if (IoResult writable = CheckWritable(fd_.Get(), name); !writable.Ok()) return writable;
      old = &existing;
    } else if (!S_ISLNK(existing.st_mode)) {
      return IoResult::Failure(std::string(kNotARegularFile));
    }
  } else if (errno != ENOENT) {
    return IoResult::FromErrno(errno);
  }
  return WriteAndRename(fd_.Get(), name, data, old, Durability::Later);
}

void OutputFolder::Sync() const {
  // One flush of the whole file system costs far less than one per file.
  if (fd_.IsOpen()) syncfs(fd_.Get());
}

}  // namespace tabrosa
