/*
 * Here "/" alone separates names, and no path has a drive.
 */
#include "fileio/path_separators.h"

namespace tabrosa {

bool IsPathSeparator(char c) {
  return c == '/';
}

bool StartsWithDrive(std::string_view) {
  return false;
}

}  // namespace tabrosa
