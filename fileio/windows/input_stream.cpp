// Windows only.
#include "fileio/input_stream.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>

#include "fileio/windows/system_error.h"
#include "fileio/windows/system_paths.h"

namespace tabrosa {

InputStream::~InputStream() {
  if (owned_) _close(fd_);
}

IoResult InputStream::Open(const std::string& path) {
  if (owned_) _close(fd_);
  owned_ = false;
  // A folder opens only with backup semantics; without, the system would answer "Access is
  // denied", which misleads.
  const std::wstring systemPath = SystemPath(path);
  const DWORD attributes = GetFileAttributesW(systemPath.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return IoResult::FromErrno(EISDIR);
  }
  const HANDLE file = CreateFileW(systemPath.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastSystemFailure();
  // Bytes as they are: no CR LF turned into LF, no Ctrl+Z taken for the end.
  fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
  if (fd_ < 0) {
    CloseHandle(file);
    return IoResult::FromErrno(errno);
  }
  owned_ = true;
  return IoResult::Success();
}

void InputStream::Borrow(int fd) {
  if (owned_) _close(fd_);
  fd_ = fd;
  owned_ = false;
}

IoResult InputStream::Read(char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  const unsigned wanted = size > (1u << 30) ? (1u << 30) : static_cast<unsigned>(size);
  const int read = _read(fd_, buffer, wanted);
  if (read < 0) return IoResult::FromErrno(errno);
  got = static_cast<std::size_t>(read);
  return IoResult::Success();
}

}  // namespace tabrosa
