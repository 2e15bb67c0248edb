// Windows only.
#include "system_paths.h"

#include "utf16_names.h"

namespace tabrosa {

namespace {

// Folders must leave room for an 8.3 file name inside them.
constexpr std::size_t kLongestPlainPath = MAX_PATH - 12;
constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";

std::wstring FullPath(const std::wstring& path) {
  const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return path;
  full.resize(length);
  return full;
}

}  // namespace

std::wstring SystemPath(const std::string& path) {
  std::wstring wide = WideFromUtf8(path);
  if (wide.starts_with(kLongPrefix) || wide.starts_with(L"\\\\.\\")) return wide;
  std::wstring full = FullPath(wide);
  if (full.size() < kLongestPlainPath) return wide;
  // Under the prefix the system takes the path as it is: no "/" for "\", no "." or "..";
  // GetFullPathName has dealt with those.
  if (full.starts_with(L"\\\\")) return std::wstring(kLongUncPrefix) + full.substr(2);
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
    if (length == 0) return false;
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
