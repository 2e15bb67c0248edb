#include "folder_walk.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "file_io.h"

namespace tabrosa {

namespace {

namespace fs = std::filesystem;

std::string JoinPath(const std::string& folder, const std::string& name) {
  return folder.ends_with('/') ? folder + name : folder + '/' + name;
}

InputProblem FolderProblem(const std::string& path, const std::error_code& error) {
  return {FileProblemMessage("cannot read folder", path, error.message())};
}

}  // namespace

FolderWalk::FolderWalk(std::string root, SourceExtensions extensions)
    : extensions_(std::move(extensions)), root_(std::move(root)) {}

std::optional<SelectedInput> FolderWalk::Next() {
  if (root_) {
    std::string root = std::move(*root_);
    root_.reset();
    if (auto problem = Enter(std::move(root))) return *problem;
  }
  while (!folders_.empty()) {
    ListedFolder& folder = folders_.back();
    if (folder.next == folder.entries.size()) {
      folders_.pop_back();
      continue;
    }
    const Entry& entry = folder.entries[folder.next++];
    std::string path = JoinPath(folder.path, entry.name);
    if (!entry.isFolder) return InputFile{std::move(path)};
    if (auto problem = Enter(std::move(path))) return *problem;
  }
  return std::nullopt;
}

std::optional<InputProblem> FolderWalk::Enter(std::string path) {
  ListedFolder folder;
  std::error_code error;
  // The listing's types come from the folder itself where the file system gives them, so
  // telling links, folders and files apart costs no further call.
  for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name.starts_with('.')) continue;
    std::error_code typeError;
    if (it->is_symlink(typeError)) continue;
    if (it->is_directory(typeError)) {
      folder.entries.push_back({std::move(name), true});
    } else if (it->is_regular_file(typeError) && extensions_.Matches(name)) {
      folder.entries.push_back({std::move(name), false});
    }
  }
  if (error) return FolderProblem(path, error);
  std::sort(folder.entries.begin(), folder.entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  folder.path = std::move(path);
  folders_.push_back(std::move(folder));
  return std::nullopt;
}

}  // namespace tabrosa
