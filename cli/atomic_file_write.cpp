#include "atomic_file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace tabrosa::cli {

namespace {

// Fills the temporary file `fd` and makes it ready to take the target's place.
IoResult FillTemporary(int fd, std::string_view data, const struct stat& target) {
  if (IoResult written = WriteAll(fd, data); !written.Ok()) return written;
  // Owner first: changing it may clear set-id bits, which fchmod then restores. Only a
  // privileged user can hand a file to someone else; anyone else keeps their own ownership.
  if (fchown(fd, target.st_uid, target.st_gid) != 0) {
    // Not allowed: the new file belongs to the user who rewrote it.
  }
  if (fchmod(fd, target.st_mode & 07777) != 0) return IoResult::FromErrno(errno);
  if (fsync(fd) != 0) return IoResult::FromErrno(errno);
  return IoResult::Success();
}

// Best effort: makes the rename itself durable. The content is already safe either way.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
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

  const std::filesystem::path folder = target.parent_path();
  std::string temporaryName =
      (folder / ("." + target.filename().string() + ".tabrosa-XXXXXX")).string();
  const int fd = mkostemp(temporaryName.data(), O_CLOEXEC);
  if (fd < 0) return IoResult::FromErrno(errno);

  IoResult result = FillTemporary(fd, data, info);
  if (close(fd) != 0 && result.Ok()) result = IoResult::FromErrno(errno);
  if (result.Ok() && std::rename(temporaryName.c_str(), target.c_str()) != 0) {
    result = IoResult::FromErrno(errno);
  }
  if (!result.Ok()) {
    unlink(temporaryName.c_str());
    return result;
  }
  SyncFolder(folder);
  return result;
}

}  // namespace tabrosa::cli
