/*
 * Splits paths into names and spells them with "/", as text alone: ".." stays a name like any
 * other.
 */
#include "fileio/path_names.h"

#include <algorithm>

#include "fileio/path_separators.h"

namespace tabrosa {

std::vector<std::string_view> PathNames(std::string_view path) {
  std::vector<std::string_view> names;
  while (!path.empty()) {
    std::size_t end = 0;
    while (end < path.size() && !IsPathSeparator(path[end])) ++end;
    const std::string_view name = path.substr(0, end);
    if (!name.empty() && name != ".") names.push_back(name);
    // The last name has no separator after it, hence the min: "a//b" leaves "/b", "b", then
    // nothing.
    path.remove_prefix(std::min(end + 1, path.size()));
  }
  return names;
}

std::string WithSlashes(std::string_view path) {
  std::string slashed(path);
  for (char& c : slashed) {
    if (IsPathSeparator(c)) c = '/';
  }
  return slashed;
}

// `count` must not exceed names.size(), as nothing here checks it.
std::string JoinedWithSlashes(const std::vector<std::string_view>& names, std::size_t count) {
  std::string path;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) path += '/';
    path += names[i];
  }
  return path;
}

}  // namespace tabrosa
