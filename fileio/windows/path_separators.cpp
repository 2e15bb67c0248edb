// Windows only.
#include "fileio/path_separators.h"

namespace tabrosa {

bool IsPathSeparator(char c) {
  return c == '/' || c == '\\';
}

bool StartsWithDrive(std::string_view path) {
  // The length test runs first, keeping both indexes in range; "c:" and "C:x" pass, "1:x" fails.
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

}  // namespace tabrosa
