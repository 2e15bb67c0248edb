// Windows only.
#include "fileio/windows/system_error.h"

#include <windows.h>

#include <string>

#include "fileio/windows/utf16_names.h"

namespace tabrosa {

IoResult SystemFailure(unsigned long error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string reason;
  if (length > 0 && text != nullptr) reason = Utf8FromWide(std::wstring_view(text, length));
  LocalFree(text);
  // The messages end in a line break, which the program's own messages put where they want.
  while (!reason.empty() &&
         (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ')) {
    reason.pop_back();
  }
  if (reason.empty()) reason = "system error " + std::to_string(error);
  return IoResult::Failure(std::move(reason));
}

IoResult LastSystemFailure() {
  return SystemFailure(GetLastError());
}

}  // namespace tabrosa
