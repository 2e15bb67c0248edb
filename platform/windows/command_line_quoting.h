// Windows only: a command line that a program started with it splits back into the same
// arguments.
#pragma once

#include <string>
#include <vector>

namespace tabrosa {

// `args` joined into one command line by the rules of CommandLineToArgvW and of the C
// runtime's start-up code: an argument with a space, a tab or a double quote, and an empty
// one, is put in double quotes; a double quote in it gets a backslash, and so do the
// backslashes before a double quote or before the closing quote.
std::wstring WindowsCommandLine(const std::vector<std::wstring>& args);

}  // namespace tabrosa
