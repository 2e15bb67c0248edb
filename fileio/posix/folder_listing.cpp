/*
 * Lists folders and tells files, folders and links apart. A FolderHandle owns one descriptor, or
 * -1 for none; Open and OpenIn replace it, and the listing and lookups work from it, so they still
 * reach the same folder if its path is renamed meanwhile. The free functions answer for a single
 * path and keep nothing open afterwards.
 */
#include "fileio/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <utility>

#include "fileio/posix/path_walk.h"
#include "fileio/posix/unique_fd.h"

namespace tabrosa {

namespace {

// Read access rather than O_PATH, because the entries are read through this descriptor.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

EntryKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::kFile;
  if (S_ISDIR(mode)) return EntryKind::kFolder;
  if (S_ISLNK(mode)) return EntryKind::kLink;
  return EntryKind::kOther;
}

// The kind the listing gives, where the file system gives one, so that telling links,
// folders and files apart costs no further call.
EntryKind KindOfEntry(DIR* folder, const dirent& entry) {
  switch (entry.d_type) {
    case DT_REG:
      return EntryKind::kFile;
    case DT_DIR:
      return EntryKind::kFolder;
    case DT_LNK:
      return EntryKind::kLink;
    case DT_UNKNOWN:
      break;
    default:
      return EntryKind::kOther;
  }
  struct stat info {};
  // Not following links lets a link be reported as kLink. An entry that vanished since it was
  // listed becomes kOther and does not fail the whole listing.
  if (fstatat(dirfd(folder), entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return EntryKind::kOther;
  }
  return KindOfMode(info.st_mode);
}

struct CloseFolder {
  void operator()(DIR* folder) const { closedir(folder); }
};

}  // namespace

FolderHandle::~FolderHandle() {
  if (fd_ >= 0) close(fd_);
}

// The source is left with -1, so that just one of the two handles closes the descriptor.
FolderHandle::FolderHandle(FolderHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

IoResult FolderHandle::Open(const std::string& path) {
  if (fd_ >= 0) close(fd_);
  // The former folder is closed by now, so a failure leaves the handle with -1, not with its old
  // folder.
  fd_ = OpenPath(path, kFolderFlags);
  return fd_ >= 0 ? IoResult::Success() : IoResult::FromErrno(errno);
}

IoResult FolderHandle::OpenIn(const FolderHandle& parent, const std::string& name,
                              bool followLink) {
  // `parent` must be another handle: this one's descriptor is closed before the parent's is used.
  if (fd_ >= 0) close(fd_);
  fd_ = openat(parent.fd_, name.c_str(), kFolderFlags | (followLink ? 0 : O_NOFOLLOW));
  return fd_ >= 0 ? IoResult::Success() : IoResult::FromErrno(errno);
}

IoResult FolderHandle::List(std::vector<FolderEntry>& entries) const {
  entries.clear();
  // The listing owns a descriptor of its own; it shares the reading position with this one,
  // so it starts from the beginning.
  const int listed = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  if (listed < 0) return IoResult::FromErrno(errno);
  const std::unique_ptr<DIR, CloseFolder> folder(fdopendir(listed));
  if (!folder) {
    const int error = errno;
    // fdopendir takes over the descriptor only when it succeeds; after a failure it is still ours
    // to close.
    close(listed);
    return IoResult::FromErrno(error);
  }
  rewinddir(folder.get());
  for (;;) {
    // readdir answers null both at the end and on failure, and only errno tells them apart.
    // KindOfEntry may have set it for the entry before, so it is cleared each time round.
    errno = 0;
    const dirent* entry = readdir(folder.get());
    if (entry == nullptr) break;
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    entries.push_back(
        {std::string(name), KindOfEntry(folder.get(), *entry), name.starts_with('.')});
  }
  if (errno != 0) {
    const int error = errno;
    entries.clear();
    return IoResult::FromErrno(error);
  }
  return IoResult::Success();
}

EntryKind FolderHandle::KindBehindLink(const std::string& name) const {
  struct stat info {};
  // Flags of 0 follow the link to its end, so kLink is never the answer and a dangling link gives
  // kOther.
  if (fstatat(fd_, name.c_str(), &info, 0) != 0) return EntryKind::kOther;
  return KindOfMode(info.st_mode);
}

std::optional<FileId> FolderHandle::Id() const {
  struct stat info {};
  if (fd_ < 0 || fstat(fd_, &info) != 0) return std::nullopt;
  return FileId{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

IoResult ListFolder(const std::string& path, std::vector<FolderEntry>& entries) {
  entries.clear();
  FolderHandle folder;
  if (IoResult opened = folder.Open(path); !opened.Ok()) return opened;
  return folder.List(entries);
}

EntryKind KindBehindLink(const std::string& path) {
  // O_PATH needs no read permission on the file and does not wait on a pipe.
  const UniqueFd file(OpenPath(path, O_PATH | O_CLOEXEC));
  struct stat info {};
  if (!file.IsOpen() || fstat(file.Get(), &info) != 0) return EntryKind::kOther;
  return KindOfMode(info.st_mode);
}

}  // namespace tabrosa
