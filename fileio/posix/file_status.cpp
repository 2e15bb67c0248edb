#include "file_status.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "path_walk.h"
#include "unique_fd.h"

namespace tabrosa {

std::optional<FileId> IdOfFile(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileId{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string WorkingFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string("/") : folder.string();
}

std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) absolute = path;
  return absolute.lexically_normal().string();
}

IoResult FindFolder(const std::string& path) {
  // O_PATH only looks the folder up, as the system's own path lookup does.
  const UniqueFd folder(OpenPath(path, O_PATH | O_DIRECTORY | O_CLOEXEC));
  return folder.IsOpen() ? IoResult::Success() : IoResult::FromErrno(errno);
}

}  // namespace tabrosa
