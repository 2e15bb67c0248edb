#include "project_folder.h"

#include <filesystem>
#include <system_error>

namespace tabrosa {

namespace {

bool HasSourceExtension(std::string_view name) {
  constexpr std::string_view kExtension = ".pas";
  if (name.size() < kExtension.size()) return false;
  const std::string_view ending = name.substr(name.size() - kExtension.size());
  for (std::size_t i = 0; i < kExtension.size(); ++i) {
    char c = ending[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kExtension[i]) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> ScanFolder(std::string folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code error;
  if (folder.empty() || !fs::is_directory(folder, error)) return names;

  fs::directory_iterator entry(folder, error);
  for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (!HasSourceExtension(name)) continue;
    // Follows a link; a folder, a dangling link or a device named like a source is dropped.
    std::error_code statusError;
    if (entry->is_regular_file(statusError)) names.push_back(name);
  }
  return names;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

std::string OutputFolderPath(std::string_view folder) {
  return JoinPath(folder, kOutputFolderName);
}

std::string OutputFilePath(std::string_view folder, std::string_view name) {
  return JoinPath(OutputFolderPath(folder), name);
}

std::string InputFilePath(std::string_view folder, std::string_view name) {
  return JoinPath(folder, name);
}

}  // namespace tabrosa
