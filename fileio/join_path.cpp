/*
 * Joins two path parts as text alone: `name` is appended unchecked, even when absolute.
 */
#include "fileio/join_path.h"

#include "fileio/path_separators.h"

namespace tabrosa {

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && !IsPathSeparator(path.back())) path += '/';
  path += name;
  return path;
}

}  // namespace tabrosa
