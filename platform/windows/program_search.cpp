// Windows only.
#include "platform/windows/program_search.h"

#include <windows.h>

#include <string_view>

namespace tabrosa {

namespace {

bool IsFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring Variable(const wchar_t* name) {
  // The first call returns the size with the closing NUL, the second the length without it: for
  // "C:\a" 5, then 4.
  const DWORD needed = GetEnvironmentVariableW(name, nullptr, 0);
  if (needed == 0) return {};
  std::wstring value(needed, L'\0');
  const DWORD length = GetEnvironmentVariableW(name, value.data(), needed);
  value.resize(length < needed ? length : 0);
  return value;
}

}  // namespace

std::optional<std::wstring> FindProgram(const std::wstring& name) {
  // A name with a separator or a drive colon comes back unchecked, even if no such file exists.
  if (name.find_first_of(L"\\/:") != std::wstring::npos) return name;
  const std::size_t dot = name.rfind(L'.');
  // Any dot counts as an extension: "git" becomes "git.exe", but "tool-1.2" is looked up as it
  // stands.
  const std::wstring file = dot == std::wstring::npos ? name + L".exe" : name;
  const std::wstring path = Variable(L"PATH");
  std::size_t begin = 0;
  // For "a;b" `begin` goes 0, 2, 4, and 4 is past the size 3, so the last folder is searched too.
  while (begin <= path.size()) {
    std::size_t end = path.find(L';', begin);
    if (end == std::wstring::npos) end = path.size();
    std::wstring folder = path.substr(begin, end - begin);
    // A folder may stand in double quotes, as installers sometimes write it.
    if (folder.size() >= 2 && folder.front() == L'"' && folder.back() == L'"') {
      folder = folder.substr(1, folder.size() - 2);
    }
    if (!folder.empty()) {
      if (folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
      if (IsFile(folder + file)) return folder + file;
    }
    begin = end + 1;
  }
  return std::nullopt;
}

}  // namespace tabrosa
