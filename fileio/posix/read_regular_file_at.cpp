#include "fileio/posix/read_regular_file_at.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "fileio/file_io.h"
#include "fileio/posix/unique_fd.h"
#include "fileio/read_as_string.h"

namespace tabrosa {

IoResult ReadRegularFileAt(int folderFd, const std::string& name, FileContent& content,
                           struct stat* status) {
  content.Clear();
  // Looked at before it is opened: opening a device may already do something.
  struct stat info {};
  if (fstatat(folderFd, name.c_str(), &info, 0) != 0) return IoResult::FromErrno(errno);
  if (!S_ISREG(info.st_mode)) return IoResult::Failure(std::string(kNotARegularFile));
  // Without blocking, and checked again once open, in case the name was meanwhile given to
  // a pipe.
  const UniqueFd fd(openat(folderFd, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.IsOpen()) return IoResult::FromErrno(errno);
  if (fstat(fd.Get(), &info) != 0) return IoResult::FromErrno(errno);
  if (!S_ISREG(info.st_mode)) return IoResult::Failure(std::string(kNotARegularFile));
  if (status != nullptr) *status = info;
  return ReadAll(fd.Get(), content);
}

IoResult ReadRegularFileAt(int folderFd, const std::string& name, std::string& content,
                           struct stat* status) {
  content.clear();
  FileContent read;
  return AsString(ReadRegularFileAt(folderFd, name, read, status), read, content);
}

}  // namespace tabrosa
