// Windows only.
#include "fileio/windows/open_files.h"

#include <algorithm>

#include "fileio/read_as_string.h"
#include "fileio/windows/system_error.h"
#include "fileio/windows/unique_handle.h"

namespace tabrosa {

namespace {

// One call moves at most this much, so that the count fits the system's DWORD.
constexpr std::size_t kLargestTransfer = 1 << 30;

}  // namespace

UniqueHandle OpenToLookAt(const std::wstring& path) {
  return UniqueHandle(CreateFileW(path.c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

IoResult ReadAllFrom(HANDLE handle, FileContent& content) {
  content.Clear();
  // Sized from the file's size when it has one, so a big file is read without repeated
  // growing; pipes and consoles start small and grow.
  std::size_t capacity = 64 * 1024;
  LARGE_INTEGER size{};
  if (GetFileType(handle) == FILE_TYPE_DISK && GetFileSizeEx(handle, &size) && size.QuadPart > 0) {
    capacity = static_cast<std::size_t>(size.QuadPart) + 1;
  }
  content.Room(capacity);
  for (;;) {
    // Full: twice the room.
    char* const room = content.Room(content.RoomLeft() > 0 ? 1 : content.Size());
    DWORD got = 0;
    const DWORD wanted = static_cast<DWORD>(std::min(content.RoomLeft(), kLargestTransfer));
    if (!ReadFile(handle, room, wanted, &got, nullptr)) {
      const DWORD error = GetLastError();
      if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) break;
      content.Clear();
      return SystemFailure(error);
    }
    if (got == 0) break;
    content.Added(got);
  }
  return IoResult::Success();
}

bool VersionOf(HANDLE handle, FileVersion& version, std::uint64_t* links) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) return false;
  // The change time is only in the basic information; SetFileTime cannot put it back.
  FILE_BASIC_INFO basic{};
  if (!GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic)) return false;
  if (links != nullptr) *links = info.nNumberOfLinks;
  version.id = {info.dwVolumeSerialNumber,
                (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
  version.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  version.lastWrite = basic.LastWriteTime.QuadPart;
  version.lastChange = basic.ChangeTime.QuadPart;
  return true;
}

IoResult ReadRegularFile(const std::wstring& path, FileContent& content, FileVersion* version,
                         std::uint64_t* links) {
  content.Clear();
  // Looked at before it is opened: opening a device may already do something.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return LastSystemFailure();
  if (attributes & FILE_ATTRIBUTE_DIRECTORY)
    return IoResult::Failure(std::string(kNotARegularFile));
  const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.IsOpen()) return LastSystemFailure();
  if (GetFileType(file.Get()) != FILE_TYPE_DISK) {
    return IoResult::Failure(std::string(kNotARegularFile));
  }
  if (version != nullptr && !VersionOf(file.Get(), *version, links)) return LastSystemFailure();
  return ReadAllFrom(file.Get(), content);
}

IoResult ReadRegularFile(const std::wstring& path, std::string& content) {
  content.clear();
  FileContent read;
  return AsString(ReadRegularFile(path, read), read, content);
}

}  // namespace tabrosa
