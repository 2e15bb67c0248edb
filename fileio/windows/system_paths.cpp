// Windows only.
#include "fileio/windows/system_paths.h"

#include <winternl.h>

#include <vector>

#include "fileio/windows/utf16_names.h"

namespace tabrosa {

namespace {

// Folders must leave room for an 8.3 file name inside them.
constexpr std::size_t kLongestPlainPath = MAX_PATH - 12;
constexpr std::wstring_view kLongPrefix = LR"(\\?\)";
constexpr std::wstring_view kLongUncPrefix = LR"(\\?\UNC\)";

std::wstring FullPath(const std::wstring& path) {
  const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return path;
  full.resize(length);
  return full;
}

// The path of `handle` from the object manager's own name for it, for when the system cannot
// say its final path: Wine answers ERROR_MORE_DATA for any path longer than MAX_PATH.
bool ObjectPathOf(HANDLE handle, std::wstring& path) {
  std::vector<char> buffer(sizeof(OBJECT_NAME_INFORMATION) + 32768 * sizeof(wchar_t));
  ULONG length = 0;
  if (!NT_SUCCESS(NtQueryObject(handle, ObjectNameInformation, buffer.data(),
                                static_cast<ULONG>(buffer.size()), &length))) {
    SetLastError(ERROR_MORE_DATA);
    return false;
  }
  const auto* info = reinterpret_cast<const OBJECT_NAME_INFORMATION*>(buffer.data());
  const std::wstring_view name(info->Name.Buffer, info->Name.Length / sizeof(wchar_t));
  // "\??\C:\..." names a drive's path; "\Device\..." is reached through GLOBALROOT.
  if (name.starts_with(LR"(\??\)")) {
    path = std::wstring(kLongPrefix) + std::wstring(name.substr(4));
  } else {
    path = std::wstring(LR"(\\?\GLOBALROOT)") + std::wstring(name);
  }
  return true;
}

}  // namespace

std::wstring SystemPath(const std::string& path) {
  std::wstring wide = WideFromUtf8(path);
  if (wide.starts_with(kLongPrefix) || wide.starts_with(LR"(\\.\)")) return wide;
  std::wstring full = FullPath(wide);
  if (full.size() < kLongestPlainPath) return wide;
  // Under the prefix the system takes the path as it is: no "/" for "\", no "." or "..";
  // GetFullPathName has dealt with those.
  if (full.starts_with(LR"(\\)")) return std::wstring(kLongUncPrefix) + full.substr(2);
  return std::wstring(kLongPrefix) + full;
}

std::wstring JoinSystemPath(std::wstring_view folder, std::wstring_view name) {
  std::wstring path(folder);
  if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
  path += name;
  return path;
}

bool FinalPathOf(HANDLE handle, std::wstring& path) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return GetLastError() == ERROR_MORE_DATA && ObjectPathOf(handle, path);
    if (length < buffer.size()) {
      buffer.resize(length);
      path = std::move(buffer);
      return true;
    }
    buffer.resize(length);  // the size needed, its terminating zero included
  }
}

SplitSystemPath SplitLastName(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return {L".", path};
  // A drive's root keeps its backslash: "C:" alone is the drive's working folder, and
  // "\\?\C:" the volume itself.
  const bool root = slash > 0 && path[slash - 1] == L':';
  return {path.substr(0, root ? slash + 1 : slash), path.substr(slash + 1)};
}

}  // namespace tabrosa
