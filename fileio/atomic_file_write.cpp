#include "atomic_file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

namespace tabrosa {

namespace {

// Creates a new empty file with permission bits `mode` (less the umask) in `folderFd`, named
// after `name` with a random ending, and answers its descriptor (or -1 with errno set).
// O_EXCL makes sure no existing entry, link or not, is ever opened in its place.
int CreateTemporary(int folderFd, const std::string& name, mode_t mode,
                    std::string& temporaryName) {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  // A long name is cut short, so that the temporary name stays within the system's limit.
  const std::string stem = "." + name.substr(0, 100) + ".tabrosa-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporaryName = stem;
    unsigned long long bits = (static_cast<unsigned long long>(random()) << 32) | random();
    for (int i = 0; i < 6; ++i) {
      temporaryName += kLetters[bits % kLetters.size()];
      bits /= kLetters.size();
    }
    const int fd = openat(folderFd, temporaryName.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// How a new file's content is made durable before it takes the old one's place.
enum class Durability {
  EachFile,  // flushed before the rename: after a crash the name holds the old or new content
  Later,     // left to OutputFolder::Sync, for many files at once
};

// Fills the temporary file `fd` and makes it ready to take the old file's place; `keep` is
// the old file whose owner and permission bits the new one takes over, if any.
IoResult FillTemporary(int fd, std::string_view data, const struct stat* keep,
                       Durability durability) {
  if (IoResult written = WriteAll(fd, data); !written.Ok()) return written;
  if (keep != nullptr) {
    // Owner first: changing it may clear set-id bits, which fchmod then restores. Only a
    // privileged user can hand a file to someone else; anyone else keeps their own ownership.
    if (fchown(fd, keep->st_uid, keep->st_gid) != 0) {
      // Not allowed: the new file belongs to the user who rewrote it.
    }
    if (fchmod(fd, keep->st_mode & 07777) != 0) return IoResult::FromErrno(errno);
  }
  if (durability == Durability::EachFile && fsync(fd) != 0) return IoResult::FromErrno(errno);
  return IoResult::Success();
}

// Writes `data` into a new file in `folderFd` and renames it to `name` there.
IoResult WriteAndRename(int folderFd, const std::string& name, std::string_view data,
                        const struct stat* keep, Durability durability) {
  std::string temporaryName;
  // A new file gets the usual bits at once. One that takes an old file's place stays private
  // until it has that file's bits, so no one can read what the old file did not show them.
  const int fd = CreateTemporary(folderFd, name, keep != nullptr ? 0600 : 0666, temporaryName);
  if (fd < 0) return IoResult::FromErrno(errno);

  IoResult result = FillTemporary(fd, data, keep, durability);
  if (close(fd) != 0 && result.Ok()) result = IoResult::FromErrno(errno);
  if (result.Ok() && renameat(folderFd, temporaryName.c_str(), folderFd, name.c_str()) != 0) {
    result = IoResult::FromErrno(errno);
  }
  if (!result.Ok()) unlinkat(folderFd, temporaryName.c_str(), 0);
  return result;
}

int OpenFolder(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

IoResult ReplaceFileContent(const std::string& path, std::string_view data) {
  std::error_code error;
  const std::filesystem::path target = std::filesystem::canonical(path, error);
  if (error) return IoResult::Failure(error.message());

  struct stat info {};
  if (stat(target.c_str(), &info) != 0) return IoResult::FromErrno(errno);
  // Renaming over a device, pipe or folder would replace it by a plain file.
  if (!S_ISREG(info.st_mode)) return IoResult::Failure("Not a regular file");
  // The rename would succeed on a read-only file in a writable folder; the user's "read-only"
  // means "do not change it".
  if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    return IoResult::FromErrno(errno);
  }

  const int folderFd = OpenFolder(target.parent_path().string());
  if (folderFd < 0) return IoResult::FromErrno(errno);
  IoResult result =
      WriteAndRename(folderFd, target.filename().string(), data, &info, Durability::EachFile);
  // Makes the rename itself durable; best effort, the content is already safe either way.
  if (result.Ok()) fsync(folderFd);
  close(folderFd);
  return result;
}

IoResult WriteFileContent(const std::string& path, std::string_view data) {
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) return ReplaceFileContent(path, data);
  if (errno != ENOENT) return IoResult::FromErrno(errno);

  const std::filesystem::path target(path);
  const std::string name = target.filename().string();
  if (name.empty()) return IoResult::FromErrno(EISDIR);
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  const int folderFd = OpenFolder(folder);
  if (folderFd < 0) return IoResult::FromErrno(errno);
  IoResult result = WriteAndRename(folderFd, name, data, nullptr, Durability::EachFile);
  if (result.Ok()) fsync(folderFd);
  close(folderFd);
  return result;
}

OutputFolder::~OutputFolder() {
  if (fd_ >= 0) close(fd_);
}

IoResult OutputFolder::Open(const std::string& path) {
  if (fd_ >= 0) close(fd_);
  fd_ = OpenFolder(path);
  return fd_ >= 0 ? IoResult::Success() : IoResult::FromErrno(errno);
}

bool OutputFolder::IsSameFolderAs(const std::string& path) const {
  struct stat mine {};
  struct stat other {};
  if (fd_ < 0 || fstat(fd_, &mine) != 0 || stat(path.c_str(), &other) != 0) return false;
  return mine.st_dev == other.st_dev && mine.st_ino == other.st_ino;
}

IoResult OutputFolder::WriteFile(const std::string& name, std::string_view data) const {
  if (fd_ < 0) return IoResult::FromErrno(EBADF);
  // Only a bare name: anything else could lead out of this folder.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
    return IoResult::Failure("Invalid file name");
  }
  struct stat existing {};
  const struct stat* keep = nullptr;
  if (fstatat(fd_, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(existing.st_mode)) return IoResult::FromErrno(EISDIR);
    if (S_ISREG(existing.st_mode)) {
      // The rename would succeed on a read-only file in a writable folder; the user's
      // "read-only" means "do not change it".
      if (faccessat(fd_, name.c_str(), W_OK, AT_EACCESS) != 0) return IoResult::FromErrno(errno);
      keep = &existing;
    } else if (!S_ISLNK(existing.st_mode)) {
      return IoResult::Failure("Not a regular file");
    }
  } else if (errno != ENOENT) {
    return IoResult::FromErrno(errno);
  }
  return WriteAndRename(fd_, name, data, keep, Durability::Later);
}

void OutputFolder::Sync() const {
  // One flush of the whole file system costs far less than one per file.
  if (fd_ >= 0) syncfs(fd_);
}

}  // namespace tabrosa
