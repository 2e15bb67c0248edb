#include "output_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "path_walk.h"
#include "replace_at.h"

namespace tabrosa {

SourceFolder::~SourceFolder() {
  if (fd_ >= 0) close(fd_);
}

IoResult SourceFolder::Open(const std::string& path) {
  if (fd_ >= 0) close(fd_);
  fd_ = OpenPath(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return fd_ >= 0 ? IoResult::Success() : IoResult::FromErrno(errno);
}

IoResult SourceFolder::ReadRegularFile(const std::string& name, std::string& content) const {
  if (fd_ < 0) return IoResult::FromErrno(EBADF);
  return ReadRegularFileAt(fd_, name, content);
}

OutputFolder::~OutputFolder() {
  if (fd_ >= 0) close(fd_);
}

OutputFolderState OutputFolder::MakeIn(const SourceFolder& parent, const std::string& name,
                                       IoResult& why) {
  why = IoResult::Success();
  const int source = parent.fd_;
  const int created = mkdirat(source, name.c_str(), 0777) == 0 ? 0 : errno;

  struct stat info {};
  if (fstatat(source, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) {
    return OutputFolderState::kLink;
  }
  if (fd_ >= 0) close(fd_);
  fd_ = openat(source, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd_ < 0) {
    // The folder's own creation says best why it is not there.
    if (created != 0 && created != EEXIST) {
      why = IoResult::FromErrno(created);
      return OutputFolderState::kNotCreated;
    }
    why = IoResult::FromErrno(errno);
    return OutputFolderState::kNotOpened;
  }
  // A folder mounted onto itself is no link, and still the sources' own folder.
  struct stat mine {};
  struct stat other {};
  if (fstat(fd_, &mine) == 0 && fstat(source, &other) == 0 && mine.st_dev == other.st_dev &&
      mine.st_ino == other.st_ino) {
    return OutputFolderState::kParentItself;
  }
  return OutputFolderState::kOpen;
}

IoResult OutputFolder::WriteFile(const std::string& name, std::string_view data) const {
  if (fd_ < 0) return IoResult::FromErrno(EBADF);
  // Only a bare name: anything else could lead out of this folder.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
    return IoResult::Failure("Invalid file name");
  }
  struct stat existing {};
  const struct stat* old = nullptr;
  if (fstatat(fd_, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(existing.st_mode)) return IoResult::FromErrno(EISDIR);
    if (S_ISREG(existing.st_mode)) {
      if (IoResult writable = CheckWritable(fd_, name); !writable.Ok()) return writable;
      old = &existing;
    } else if (!S_ISLNK(existing.st_mode)) {
      return IoResult::Failure(std::string(kNotARegularFile));
    }
  } else if (errno != ENOENT) {
    return IoResult::FromErrno(errno);
  }
  return WriteAndRename(fd_, name, data, old, Durability::Later);
}

void OutputFolder::Sync() const {
  // One flush of the whole file system costs far less than one per file.
  if (fd_ >= 0) syncfs(fd_);
}

}  // namespace tabrosa
