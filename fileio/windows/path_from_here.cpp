// Windows only.
#include "fileio/path_from_here.h"

#include <windows.h>

#include <vector>

#include "fileio/path_names.h"
#include "fileio/path_separators.h"
#include "fileio/windows/open_files.h"
#include "fileio/windows/system_paths.h"
#include "fileio/windows/unique_handle.h"
#include "fileio/windows/utf16_names.h"

namespace tabrosa {

namespace {

// "C:...", "\..." or "/...": a path that does not start from the current folder.
bool IsRooted(std::string_view path) {
  if (!path.empty() && IsPathSeparator(path[0])) return true;
  return path.size() >= 2 && path[1] == ':';
}

// The folder `path` leads to, links and junctions resolved, in the "\\?\" form.
std::optional<std::wstring> FinalFolder(const std::wstring& path) {
  const UniqueHandle folder = OpenToLookAt(path);
  std::wstring final;
  if (!folder.IsOpen() || !FinalPathOf(folder.Get(), final)) return std::nullopt;
  while (final.size() > 1 && final.back() == L'\\') final.pop_back();
  return final;
}

// `folder` relative to `current`, both final paths, when it lies inside it: "" for the same
// folder. Names differing only in case are the same name, as the file system has them.
std::optional<std::string> Inside(const std::wstring& folder, const std::wstring& current) {
  const auto same = [](std::wstring_view a, std::wstring_view b) {
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
  };
  if (same(folder, current)) return std::string();
  if (folder.size() > current.size() && folder[current.size()] == L'\\' &&
      same(std::wstring_view(folder).substr(0, current.size()), current)) {
    std::string inside = Utf8FromWide(std::wstring_view(folder).substr(current.size() + 1));
    for (char& c : inside) {
      if (c == '\\') c = '/';
    }
    return inside;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> PathFromCurrentFolder(std::string_view path) {
  const std::vector<std::string_view> names = PathNames(path);
  if (names.empty() || names.back() == "..") return std::nullopt;  // no file's name
  const bool rooted = IsRooted(path);
  bool climbs = false;
  for (const std::string_view name : names) climbs = climbs || name == "..";
  if (!rooted && !climbs) return JoinedWithSlashes(names, names.size());

  // Ask the system where the file's folder and the current folder are: a drive, a junction
  // or ".." after a link may lead anywhere.
  const std::optional<std::wstring> current = FinalFolder(L".");
  std::size_t lastSeparator = path.size();
  while (lastSeparator > 0 && !IsPathSeparator(path[lastSeparator - 1])) --lastSeparator;
  const std::string folderPath =
      lastSeparator == 0 ? "." : std::string(path.substr(0, lastSeparator));
  const std::optional<std::wstring> folder = FinalFolder(SystemPath(folderPath));
  if (!current || !folder) return std::nullopt;
  const std::optional<std::string> inside = Inside(*folder, *current);
  if (!inside) return std::nullopt;
  const std::string file(names.back());
  return inside->empty() ? file : *inside + "/" + file;
}

}  // namespace tabrosa
