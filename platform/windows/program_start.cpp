// Windows only.
#include "platform/program_start.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include "fileio/windows/utf16_names.h"

namespace tabrosa {

std::vector<std::string> ProgramArguments(int, char**) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  // Starts at 1 to skip the program's name; when CommandLineToArgvW fails, its null result gives
  // no arguments.
  for (int i = 1; wide != nullptr && i < count; ++i) args.push_back(Utf8FromWide(wide[i]));
  // The array and its strings are one block, so a single LocalFree releases both.
  LocalFree(wide);
  return args;
}

void UseBinaryStandardStreams() {
  for (const int fd : {0, 1, 2}) _setmode(fd, _O_BINARY);
}

}  // namespace tabrosa
