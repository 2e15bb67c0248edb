#include "fileio/path_from_here.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "fileio/path_names.h"

namespace tabrosa {

namespace {

// The physical path of the current folder, as the system keeps it.
std::optional<std::string> CurrentFolder() {
  const std::unique_ptr<char, decltype(&std::free)> folder(getcwd(nullptr, 0), &std::free);
  if (!folder) return std::nullopt;
  return std::string(folder.get());
}

// `folder` (absolute) relative to `current` (absolute), when it lies inside it: "" for the
// same folder.
std::optional<std::string> Inside(std::string_view folder, std::string_view current) {
  if (folder == current) return std::string();
  if (current == "/") return std::string(folder.substr(1));
  if (folder.starts_with(current) && folder.size() > current.size() &&
      folder[current.size()] == '/') {
    return std::string(folder.substr(current.size() + 1));
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> PathFromCurrentFolder(std::string_view path) {
  const std::vector<std::string_view> names = PathNames(path);
  if (names.empty() || names.back() == "..") return std::nullopt;  // no file's name
  const bool absolute = path.starts_with('/');
  bool climbs = false;
  for (const std::string_view name : names) climbs = climbs || name == "..";
  if (!absolute && !climbs) return JoinedWithSlashes(names, names.size());

  const std::optional<std::string> current = CurrentFolder();
  if (!current) return std::nullopt;
  const std::string_view file = names.back();
  const auto inFolder =
      [&](const std::optional<std::string>& folder) -> std::optional<std::string> {
    if (!folder) return std::nullopt;
    return folder->empty() ? std::string(file) : *folder + "/" + std::string(file);
  };
  // Spelled from the current folder down, no link need be followed to tell.
  if (absolute && !climbs) {
    if (auto found = inFolder(Inside("/" + JoinedWithSlashes(names, names.size() - 1), *current))) {
      return found;
    }
  }
  // Else ask the system where the folder is: ".." after a link leads out of the link's target.
  const std::size_t lastSlash = path.find_last_of('/');
  const std::string folder =
      lastSlash == std::string_view::npos ? "." : std::string(path.substr(0, lastSlash + 1));
  const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(folder.c_str(), nullptr),
                                                             &std::free);
  if (!resolved) return std::nullopt;
  return inFolder(Inside(resolved.get(), *current));
}

}  // namespace tabrosa
