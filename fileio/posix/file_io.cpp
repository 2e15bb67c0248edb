#include "fileio/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "fileio/posix/path_walk.h"
#include "fileio/posix/unique_fd.h"

namespace tabrosa {

IoResult ReadAll(int fd, FileContent& content) {
  content.Clear();
  // Size the buffer from the file's size when it has one, so a big file is read without
  // repeated growing; pipes and terminals start small and grow.
  struct stat info {};
  std::size_t capacity = 64 * 1024;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    capacity = static_cast<std::size_t>(info.st_size) + 1;
  }
  content.Room(capacity);
  for (;;) {
    // Full: twice the room.
    char* const room = content.Room(content.RoomLeft() > 0 ? 1 : content.Size());
    const ssize_t got = read(fd, room, content.RoomLeft());
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      content.Clear();
      return IoResult::FromErrno(error);
    }
    if (got == 0) break;
    content.Added(static_cast<std::size_t>(got));
  }
  return IoResult::Success();
}

IoResult ReadWholeFile(const std::string& path, FileContent& content) {
  content.Clear();
  const UniqueFd fd(OpenPath(path, O_RDONLY | O_CLOEXEC));
  if (!fd.IsOpen()) return IoResult::FromErrno(errno);
  return ReadAll(fd.Get(), content);
}

IoResult WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return IoResult::FromErrno(errno);
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return IoResult::Success();
}

}  // namespace tabrosa
