// A file's path as seen from the current folder, for a diff that is applied from there: a
// diff's header can only name a file inside the folder it is applied in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tabrosa {

// The path of the file `path` names relative to the current folder, without "." names or
// doubled slashes: the same path for a plain relative one; for one that is absolute or holds
// "..", the file's folder as the system resolves it (links followed) relative to the current
// folder, with the file's own name. Nothing when that folder is not the current folder or
// inside it, or when the system cannot tell (a folder deeper than PATH_MAX).
std::optional<std::string> PathFromCurrentFolder(std::string_view path);

}  // namespace tabrosa
