// Windows only.
#include "tests/support/time_put_back.h"

#include <windows.h>

namespace tabrosa::cli::testing {

namespace {

// Closes the handle on each way out of the function that holds it.
struct CloseOnExit {
  HANDLE handle;
  ~CloseOnExit() { CloseHandle(handle); }
};

bool ChangeTimeOf(HANDLE file, LONGLONG& time) {
  FILE_BASIC_INFO basic{};
  if (!GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic)) return false;
  time = basic.ChangeTime.QuadPart;
  return true;
}

}  // namespace

bool WriteAndPutTimeBack(const std::filesystem::path& file, std::string_view bytes) {
  // Sharing everything lets the file be opened while another handle to it is open, if that one
  // shares in turn.
  const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const CloseOnExit closer{handle};
  FILETIME lastWrite{};
  LONGLONG before = 0;
  if (!GetFileTime(handle, nullptr, nullptr, &lastWrite) || !ChangeTimeOf(handle, before)) {
    return false;
  }
  for (int attempt = 0; attempt < 1'000'000; ++attempt) {
    DWORD written = 0;
    LONGLONG now = 0;
    // Each attempt starts again at offset 0, and SetEndOfFile cuts off whatever lay beyond the new
    // bytes. The old time is set after the write, which would otherwise move it, and the change
    // time is read last so that it covers all these steps.
    if (SetFilePointer(handle, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
        !WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size() || !SetEndOfFile(handle) ||
        !SetFileTime(handle, nullptr, nullptr, &lastWrite) || !ChangeTimeOf(handle, now)) {
      return false;
    }
    if (now != before) return true;
  }
  return false;
}

}  // namespace tabrosa::cli::testing
