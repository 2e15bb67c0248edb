// Windows only.
#include "fileio/file_io.h"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "fileio/read_as_string.h"
#include "fileio/windows/open_files.h"
#include "fileio/windows/system_error.h"
#include "fileio/windows/system_paths.h"
#include "fileio/windows/unique_handle.h"
#include "fileio/windows/utf16_names.h"

namespace tabrosa {

namespace {

// One call moves at most this much, so that the count fits the system's DWORD.
constexpr std::size_t kLargestTransfer = 1 << 30;

HANDLE HandleOfStream(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// Writes text to a console as characters, so that every name shows as it is whatever the
// console's code page; bytes that are no UTF-8 go to it unchanged.
IoResult WriteToConsole(HANDLE console, std::string_view data) {
  const std::wstring wide = WideFromUtf8(data);
  std::wstring_view rest = wide;
  while (!rest.empty()) {
    DWORD written = 0;
    const DWORD count = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 16 * 1024));
    if (!WriteConsoleW(console, rest.data(), count, &written, nullptr)) {
      return LastSystemFailure();
    }
    rest.remove_prefix(written);
  }
  return IoResult::Success();
}

IoResult WriteBytes(HANDLE handle, std::string_view data) {
  while (!data.empty()) {
    DWORD written = 0;
    const DWORD count = static_cast<DWORD>(std::min(data.size(), kLargestTransfer));
    if (!WriteFile(handle, data.data(), count, &written, nullptr)) return LastSystemFailure();
    data.remove_prefix(written);
  }
  return IoResult::Success();
}

}  // namespace

IoResult ReadAll(int fd, FileContent& content) {
  const HANDLE handle = HandleOfStream(fd);
  if (handle == INVALID_HANDLE_VALUE) {
    content.Clear();
    return SystemFailure(ERROR_INVALID_HANDLE);
  }
  return ReadAllFrom(handle, content);
}

IoResult ReadWholeFile(const std::string& path, FileContent& content) {
  content.Clear();
  const std::wstring systemPath = SystemPath(path);
  // A folder opens only with backup semantics; without, the system would answer "Access is
  // denied", which misleads.
  const DWORD attributes = GetFileAttributesW(systemPath.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return IoResult::FromErrno(EISDIR);
  }
  const UniqueHandle file(CreateFileW(systemPath.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.IsOpen()) return LastSystemFailure();
  return ReadAllFrom(file.Get(), content);
}

IoResult WriteAll(int fd, std::string_view data) {
  const HANDLE handle = HandleOfStream(fd);
  if (handle == INVALID_HANDLE_VALUE) return SystemFailure(ERROR_INVALID_HANDLE);
  DWORD mode = 0;
  if (GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode) &&
      IsWellFormedUtf8(data)) {
    return WriteToConsole(handle, data);
  }
  // Anything else, a console fed bytes that are no UTF-8 too, gets the bytes as they are.
  return WriteBytes(handle, data);
}

}  // namespace tabrosa
