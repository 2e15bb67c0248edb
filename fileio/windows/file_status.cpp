// Windows only.
#include "fileio/file_status.h"

#include <windows.h>

#include "fileio/windows/open_files.h"
#include "fileio/windows/system_error.h"
#include "fileio/windows/system_paths.h"
#include "fileio/windows/unique_handle.h"
#include "fileio/windows/utf16_names.h"

namespace tabrosa {

// Opens the file just to take the id out of its version; a file that cannot be opened or queried
// gives nothing.
std::optional<FileId> IdOfFile(const std::string& path) {
  const UniqueHandle file = OpenToLookAt(SystemPath(path));
  FileVersion version;
  if (!file.IsOpen() || !VersionOf(file.Get(), version)) return std::nullopt;
  return version.id;
}

bool IsFolder(const std::string& path) {
  const std::wstring systemPath = SystemPath(path);
  const DWORD attributes = GetFileAttributesW(systemPath.c_str());
  // A missing path and one that cannot be looked at both count as no folder.
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  // The attributes are the link's own; only what it leads to tells.
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    // Opening goes through the link, so a link whose target is gone does not open and gives false.
    const UniqueHandle target = OpenToLookAt(systemPath);
    BY_HANDLE_FILE_INFORMATION info{};
    return target.IsOpen() && GetFileInformationByHandle(target.Get(), &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  }
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string WorkingFolder() {
  // Asked with no buffer, the system answers the size with the closing null, but the second call
  // answers the length without it: for C:\src, 7 and then 6.
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  std::wstring folder(needed, L'\0');
  const DWORD length = GetCurrentDirectoryW(needed, folder.data());
  // A length not below the buffer's size means the folder changed to a longer one between the two
  // calls, and the buffer holds no usable path.
  if (length == 0 || length >= needed) return "\\";
  folder.resize(length);
  return Utf8FromWide(folder);
}

std::string AbsolutePath(const std::string& path) {
  // GetFullPathName works on the text alone, as the header promises.
  const std::wstring wide = WideFromUtf8(path);
  const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
  // The same two-step sizing as in WorkingFolder, but here a failure hands back the path as it was
  // given.
  if (length == 0 || length >= needed) return path;
  full.resize(length);
  return Utf8FromWide(full);
}

// Unlike IsFolder, this keeps the reason: the system's own error when opening or querying fails,
// ERROR_DIRECTORY when the path leads to something else.
IoResult FindFolder(const std::string& path) {
  const UniqueHandle folder = OpenToLookAt(SystemPath(path));
  if (!folder.IsOpen()) return LastSystemFailure();
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(folder.Get(), &info)) return LastSystemFailure();
  if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return SystemFailure(ERROR_DIRECTORY);
  return IoResult::Success();
}

}  // namespace tabrosa
