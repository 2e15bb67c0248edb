#include "fileio/posix/path_walk.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace tabrosa {

namespace {

// Folders on the way are only passed through: O_PATH needs no read permission, just as the
// system's own path lookup needs none.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
// As many links as the system follows in one path before it reports a loop.
constexpr int kMostLinks = 40;

struct SplitPath {
  std::string_view folder;  // may be empty: the starting folder itself
  std::string_view name;    // never empty
};

// The last name of `path` and the folders before it. A path ending in "/" names a folder:
// its last name is ".".
SplitPath SplitLastName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {{}, path};
  if (slash + 1 == path.size()) return {path, "."};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Opens the folder `path` leads to from `start` (an absolute path from the root), one name
// at a time; links among them are followed by the system.
UniqueFd OpenFolders(int start, std::string_view path) {
  UniqueFd folder(path.starts_with('/') ? open("/", kFolderFlags)
                                        : openat(start, ".", kFolderFlags));
  std::size_t begin = 0;
  while (folder.IsOpen() && begin < path.size()) {
    std::size_t end = path.find('/', begin);
    if (end == std::string_view::npos) end = path.size();
    if (end > begin) {
      const std::string name(path.substr(begin, end - begin));
      folder.Reset(openat(folder.Get(), name.c_str(), kFolderFlags));
    }
    begin = end + 1;
  }
  return folder;
}

}  // namespace

bool HoldsNul(std::string_view path) {
  return path.find('\0') != std::string_view::npos;
}

int OpenPath(const std::string& path, int flags, mode_t mode) {
  if (HoldsNul(path)) {
    errno = EINVAL;
    return -1;
  }
  if (path.size() < PATH_MAX) return open(path.c_str(), flags, mode);
  const SplitPath split = SplitLastName(path);
  const UniqueFd folder = OpenFolders(AT_FDCWD, split.folder);
  if (!folder.IsOpen()) return -1;
  return openat(folder.Get(), std::string(split.name).c_str(), flags, mode);
}

IoResult LocateFile(const std::string& path, FileLocation& location) {
  location = FileLocation();
  if (path.empty()) return IoResult::FromErrno(ENOENT);
  if (HoldsNul(path)) return IoResult::FromErrno(EINVAL);
  std::string rest = path;
  UniqueFd base;  // where a relative `rest` starts; the working folder at first
  for (int links = 0;; ++links) {
    const SplitPath split = SplitLastName(rest);
    UniqueFd folder = OpenFolders(base.IsOpen() ? base.Get() : AT_FDCWD, split.folder);
    if (!folder.IsOpen()) return IoResult::FromErrno(errno);
    std::string name(split.name);

    struct stat info {};
    if (fstatat(folder.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) return IoResult::FromErrno(errno);
      location = FileLocation{std::move(folder), std::move(name), false};
      return IoResult::Success();
    }
    if (!S_ISLNK(info.st_mode)) {
      location = FileLocation{std::move(folder), std::move(name), true};
      return IoResult::Success();
    }

    if (links == kMostLinks) return IoResult::FromErrno(ELOOP);
    // A link's text is read like any path, relative to the folder that holds the link.
    char target[PATH_MAX];
    const ssize_t size = readlinkat(folder.Get(), name.c_str(), target, sizeof target);
    if (size < 0) return IoResult::FromErrno(errno);
    if (size == 0) return IoResult::FromErrno(ENOENT);
    if (static_cast<std::size_t>(size) == sizeof target) return IoResult::FromErrno(ENAMETOOLONG);
    rest.assign(target, static_cast<std::size_t>(size));
    base = std::move(folder);
  }
}

}  // namespace tabrosa
