#include "fileio/path_separators.h"

namespace tabrosa {

bool IsPathSeparator(char c) {
  return c == '/';
}

}  // namespace tabrosa
