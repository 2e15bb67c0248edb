// Windows only: paths in the form the system's wide calls take, of any length.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tabrosa {

// `path` (UTF-8, names parted by "/" or "\") for the system's wide calls. A path whose full
// form is longer than MAX_PATH allows is made absolute with the "\\?\" prefix, under which
// the system takes any length; shorter ones stay as they are.
std::wstring SystemPath(const std::string& path);

// `folder` and `name` joined by one backslash.
std::wstring JoinSystemPath(std::wstring_view folder, std::wstring_view name);

// The path of the open file or folder `handle`, links and junctions resolved, in the "\\?\"
// form; false, with the last error set, when it has none (a device, a pipe).
bool FinalPathOf(HANDLE handle, std::wstring& path);

// The folder part and the last name of `path`, parted at its last backslash.
struct SplitSystemPath {
  std::wstring folder;
  std::wstring name;
};
SplitSystemPath SplitLastName(const std::wstring& path);

}  // namespace tabrosa
