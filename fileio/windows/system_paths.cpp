// Windows only.
#include "fileio/windows/system_paths.h"

#include <winternl.h>

#include <algorithm>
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

bool IsSeparator(wchar_t c) {
  return c == L'\\' || c == L'/';
}

bool SameLetters(std::wstring_view name, std::wstring_view upper) {
  if (name.size() != upper.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const wchar_t c = name[i] >= L'a' && name[i] <= L'z' ? name[i] - L'a' + L'A' : name[i];
    if (c != upper[i]) return false;
  }
  return true;
}

// Whether the Win32 path rules may take `name` for a device, wherever it stands: CON, PRN,
// AUX, NUL, COM0 to COM9 and LPT0 to LPT9 (newer Windows also with a superscript 1, 2 or 3),
// CONIN$ and CONOUT$, in any case, alone or before an extension ("aux.pas", "Com1 .pas").
// Systems differ in which of these they take; the long form does no harm to a name that no
// system takes, so every one of them gets it.
bool IsDeviceName(std::wstring_view name) {
  name = name.substr(0, name.find_first_of(L".:"));
  while (!name.empty() && name.back() == L' ') name.remove_suffix(1);
  for (const std::wstring_view device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"}) {
    if (SameLetters(name, device)) return true;
  }
  if (name.size() != 4 ||
      !(SameLetters(name.substr(0, 3), L"COM") || SameLetters(name.substr(0, 3), L"LPT"))) {
    return false;
  }
  const wchar_t number = name[3];
  return (number >= L'0' && number <= L'9') || number == L'\u00B9' || number == L'\u00B2' ||
         number == L'\u00B3';
}

// Whether the Win32 path rules would lead `path` elsewhere than to the names it holds: to a
// device for a name such as "aux.pas", to another name for one that ends in a dot or a space,
// whose end they drop ("z.pas." opens "z.pas").
bool LeadsElsewhere(std::wstring_view path) {
  while (!path.empty()) {
    std::size_t end = 0;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    const std::wstring_view name = path.substr(0, end);
    if (name != L"." && name != L".." && !name.empty() &&
        (name.back() == L'.' || name.back() == L' ' || IsDeviceName(name))) {
      return true;
    }
    path.remove_prefix(std::min(end + 1, path.size()));
  }
  return false;
}

// `path` in the "\\?\" form with each of its names as it is written: "." and ".." are taken
// away by their text, and only where the path starts from (the working folder, a drive's
// working folder or its root) is asked of GetFullPathName, which would make "aux.pas" the
// device "\\.\aux" and drop a name's trailing dot.
std::wstring LiteralLongPath(const std::wstring& path) {
  const bool server = path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
  const bool drive = path.size() >= 2 && path[1] == L':';
  std::wstring absolute;
  if (server || (drive && path.size() >= 3 && IsSeparator(path[2]))) {
    absolute = path;
  } else if (drive) {
    absolute = JoinSystemPath(FullPath(path.substr(0, 2)), std::wstring_view(path).substr(2));
  } else if (!path.empty() && IsSeparator(path[0])) {
    absolute = JoinSystemPath(FullPath(L"\\"), std::wstring_view(path).substr(1));
  } else {
    absolute = JoinSystemPath(FullPath(L"."), path);
  }
  // A working folder beyond MAX_PATH may come in the long form already.
  std::wstring_view rest = absolute;
  bool unc = rest.size() >= 2 && IsSeparator(rest[0]) && IsSeparator(rest[1]);
  if (rest.starts_with(kLongUncPrefix)) {
    rest.remove_prefix(kLongUncPrefix.size());
  } else if (rest.starts_with(kLongPrefix)) {
    rest.remove_prefix(kLongPrefix.size());
    unc = false;
  }
  std::vector<std::wstring_view> names;
  while (!rest.empty()) {
    std::size_t end = 0;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    if (end > 0) names.push_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  // The root, which ".." does not climb above: "C:" or "\\server\share".
  const std::size_t rootNames = std::min<std::size_t>(unc ? 2 : 1, names.size());
  std::wstring literal(unc ? kLongUncPrefix : kLongPrefix);
  for (std::size_t i = 0; i < rootNames; ++i) {
    if (i > 0) literal += L'\\';
    literal += names[i];
  }
  std::vector<std::wstring_view> kept;
  for (std::size_t i = rootNames; i < names.size(); ++i) {
    if (names[i] == L".") continue;
    if (names[i] == L"..") {
      if (!kept.empty()) kept.pop_back();
      continue;
    }
    kept.push_back(names[i]);
  }
  if (kept.empty()) literal += L'\\';
  for (const std::wstring_view name : kept) {
    literal += L'\\';
    literal += name;
  }
  return literal;
}

}  // namespace

std::wstring SystemPath(const std::string& path) {
  std::wstring wide = WideFromUtf8(path);
  if (wide.starts_with(kLongPrefix) || wide.starts_with(LR"(\\.\)")) return wide;
  // Such a name is a file's own only in the long form, which takes every name as it is.
  if (LeadsElsewhere(wide)) return LiteralLongPath(wide);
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
