// Windows only: the program file that a command's name stands for.
#pragma once

#include <optional>
#include <string>

namespace tabrosa {

// `name` as a path when it holds a folder part; else the first `name` (with ".exe" added
// when it has no extension) in the folders of PATH, in their order. The working folder is
// not searched: a program there would be run by accident.
std::optional<std::wstring> FindProgram(const std::wstring& name);

}  // namespace tabrosa
