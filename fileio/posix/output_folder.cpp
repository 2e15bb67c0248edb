#include "fileio/output_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "fileio/posix/path_walk.h"
#include "fileio/posix/read_regular_file_at.h"
#include "fileio/posix/replace_at.h"

namespace tabrosa {

namespace {

// The descriptor that a folder's handle holds here.
int Fd(SystemHandle folder) {
  return static_cast<int>(folder);
}

void Close(SystemHandle& folder) {
  if (folder != kNoSystemHandle) close(Fd(folder));
  folder = kNoSystemHandle;
}

}  // namespace

SourceFolder::~SourceFolder() {
  Close(folder_);
}

IoResult SourceFolder::Open(const std::string& path) {
  Close(folder_);
  const int fd = OpenPath(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return IoResult::FromErrno(errno);
  folder_ = fd;
  return IoResult::Success();
}

IoResult SourceFolder::ReadRegularFile(const std::string& name, std::string& content) const {
  if (!IsOpen()) return IoResult::FromErrno(EBADF);
  return ReadRegularFileAt(Fd(folder_), name, content);
}

OutputFolder::~OutputFolder() {
  Close(folder_);
}

OutputFolderState OutputFolder::MakeIn(const SourceFolder& parent, const std::string& name,
                                       IoResult& why) {
  why = IoResult::Success();
  const int source = Fd(parent.folder_);
  const int created = mkdirat(source, name.c_str(), 0777) == 0 ? 0 : errno;

  struct stat info {};
  if (fstatat(source, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) {
    return OutputFolderState::kLink;
  }
  Close(folder_);
  const int fd = openat(source, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // The folder's own creation says best why it is not there.
    if (created != 0 && created != EEXIST) {
      why = IoResult::FromErrno(created);
      return OutputFolderState::kNotCreated;
    }
    why = IoResult::FromErrno(errno);
    return OutputFolderState::kNotOpened;
  }
  folder_ = fd;
  // A folder mounted onto itself is no link, and still the sources' own folder.
  struct stat mine {};
  struct stat other {};
  if (fstat(fd, &mine) == 0 && fstat(source, &other) == 0 && mine.st_dev == other.st_dev &&
      mine.st_ino == other.st_ino) {
    return OutputFolderState::kParentItself;
  }
  return OutputFolderState::kOpen;
}

IoResult OutputFolder::WriteFile(const std::string& name, std::string_view data) const {
  if (!IsOpen()) return IoResult::FromErrno(EBADF);
  const int fd = Fd(folder_);
  // Only a bare name: anything else could lead out of this folder.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
    return IoResult::Failure("Invalid file name");
  }
  struct stat existing {};
  const struct stat* old = nullptr;
  if (fstatat(fd, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(existing.st_mode)) return IoResult::FromErrno(EISDIR);
    if (S_ISREG(existing.st_mode)) {
      if (IoResult writable = CheckWritable(fd, name); !writable.Ok()) return writable;
      old = &existing;
    } else if (!S_ISLNK(existing.st_mode)) {
      return IoResult::Failure(std::string(kNotARegularFile));
    }
  } else if (errno != ENOENT) {
    return IoResult::FromErrno(errno);
  }
  return WriteAndRename(fd, name, data, old, Durability::Later);
}

void OutputFolder::Sync() const {
  // One flush of the whole file system costs far less than one per file.
  if (IsOpen()) syncfs(Fd(folder_));
}

}  // namespace tabrosa
