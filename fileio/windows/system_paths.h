// Windows only: paths in the form the system's wide calls take, of any length.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tabrosa {

// `path` (UTF-8, names parted by "/" or "\") for the system's wide calls. A path whose full
// form is longer than MAX_PATH allows is made absolute with the "\\?\" prefix, under which
// the system takes any length; so is one with a name that the Win32 path rules would not
// take as it is (a device name such as "aux.pas" or "com1.pas", a name ending in a dot or a
// space), under which the system opens the file of that name. Other paths stay as they are;
// one already in the "\\?\" or "\\.\" form too, so that a device is still named that way.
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
