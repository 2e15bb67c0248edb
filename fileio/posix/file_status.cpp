/*
 * Answers questions about a path without reading the contents of what it names. Identity and the
 * folder check go through one status helper that follows links, while FindFolder opens the folder
 * just to learn whether that works and which error it gives. The working folder and absolute paths
 * come from std::filesystem, with a fallback in place of an error.
 */
#include "fileio/file_status.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "fileio/posix/path_walk.h"
#include "fileio/posix/unique_fd.h"

namespace tabrosa {

namespace {

// stat(path) for a path of any length.
bool StatusOf(const std::string& path, struct stat& info) {
  if (HoldsNul(path)) return false;
  // With PATH_MAX at 4096, a path of 4095 bytes still fits with its ending NUL; a longer one is
  // opened name by name.
  if (path.size() < PATH_MAX) return stat(path.c_str(), &info) == 0;
  const UniqueFd file(OpenPath(path, O_PATH | O_CLOEXEC));
  return file.IsOpen() && fstat(file.Get(), &info) == 0;
}

}  // namespace

std::optional<FileId> IdOfFile(const std::string& path) {
  struct stat info {};
  if (!StatusOf(path, info)) return std::nullopt;
  return FileId{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return StatusOf(path, info) && S_ISDIR(info.st_mode);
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
  // Works on the text alone: from /w, "a/../b" gives "/w/b" even when a is a link.
  return absolute.lexically_normal().string();
}

IoResult FindFolder(const std::string& path) {
  // O_PATH only looks the folder up, as the system's own path lookup does.
  const UniqueFd folder(OpenPath(path, O_PATH | O_DIRECTORY | O_CLOEXEC));
  return folder.IsOpen() ? IoResult::Success() : IoResult::FromErrno(errno);
}

}  // namespace tabrosa
