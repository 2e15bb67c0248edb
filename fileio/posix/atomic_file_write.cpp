/*
 * Writes whole files by path, or rewrites a located file in one call or in pieces. FileRewrite
 * works from the folder and name that Locate stored, so Locate comes first; Read then notes the
 * version it saw, which Replace and BeginReplacement pass on. A FileReplacement sends each piece
 * to a temporary file until Commit finishes the steps.
 */
#include "fileio/atomic_file_write.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "fileio/posix/path_walk.h"
#include "fileio/posix/read_regular_file_at.h"
#include "fileio/posix/replace_at.h"

namespace tabrosa {

// A replacement under way: the steps of ReplaceAt apart.
struct FileReplacement::Pending {
  ReplacementAt steps;
};

IoResult WriteFileContent(const std::string& path, std::string_view data) {
  FileLocation file;
  if (IoResult located = LocateFile(path, file); !located.Ok()) return located;
  if (file.exists) return ReplaceAt(file.folder.Get(), file.name, data);
  IoResult result =
      WriteAndRename(file.folder.Get(), file.name, data, nullptr, Durability::EachFile);
  // The new name is an entry of the folder, so the folder is flushed too, once the file is in
  // place.
  if (result.Ok()) SyncFolder(file.folder.Get());
  return result;
}

FileRewrite::~FileRewrite() {
  if (folder_ != kNoSystemHandle) close(static_cast<int>(folder_));
}

IoResult FileRewrite::Locate(const std::string& path) {
  // Forgotten even if this call then fails, whereas folder_ and name_ change only on success.
  readVersion_.reset();
  links_ = 1;
  FileLocation location;
  IoResult located = LocateFile(path, location);
  if (located.Ok() && !location.exists) located = IoResult::FromErrno(ENOENT);
  if (!located.Ok()) return located;
  if (folder_ != kNoSystemHandle) close(static_cast<int>(folder_));
  // Release hands the descriptor over, so that `location` does not close it on return.
  folder_ = location.folder.Release();
  name_ = std::move(location.name);
  return IoResult::Success();
}

std::vector<std::string> FileRewrite::LeftBehind() const {
  return {};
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
    // A failed read leaves the version of an earlier one in place.
    readVersion_ = VersionOf(status);
    links_ = static_cast<std::uint64_t>(status.st_nlink);
  }
  return read;
}

IoResult FileRewrite::Replace(std::string_view data) const {
  return ReplaceAt(static_cast<int>(folder_), name_, data, ReadVersion());
}

IoResult FileRewrite::BeginReplacement(FileReplacement& replacement) const {
  // Dropped first, so that after a failure Write and Commit answer EBADF instead of continuing an
  // older replacement.
  replacement.pending_.reset();
  auto pending = std::make_unique<FileReplacement::Pending>();
  if (IoResult begun =
          BeginReplacing(static_cast<int>(folder_), name_, ReadVersion(), pending->steps);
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
  return WriteAll(pending_->steps.temporary.Fd(), piece);
}

IoResult FileReplacement::Commit() {
  if (!pending_) return IoResult::FromErrno(EBADF);
  // Moved out before finishing, so a second Commit gets EBADF whatever the result, and the steps
  // are destroyed on return.
  const auto pending = std::move(pending_);
  IoResult result = pending->steps.Finish(Durability::EachFile);
  if (result.Ok()) SyncFolder(pending->steps.folderFd);
  return result;
}

}  // namespace tabrosa
