// What parts the names of a path on this system.
#pragma once

#include <string_view>

namespace tabrosa {

// "/" on every system; on Windows "\" too.
bool IsPathSeparator(char c);

// Whether `path` starts with a drive ("C:"), as a Windows path may; never elsewhere, where
// "C:" is a name like any other.
bool StartsWithDrive(std::string_view path);

}  // namespace tabrosa
