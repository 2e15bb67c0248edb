/*
 * Lists the .pas files of one folder by scanning it, and builds input and output paths by joining
 * strings.
 */
#include "project/project_folder.h"

#include "fileio/join_path.h"
#include "selection/folder_walk.h"

namespace tabrosa {

std::vector<std::string> ScanFolder(const std::string& folder) {
  const WalkRules rules{
      .recursive = false,
      .hiddenNames = true,
      .followLinks = true,
      .bytewiseOrder = false,
      .extensions = SourceExtensions::Parse("pas")->TakingBareExtensions(),
  };
  // The walk names each file by the folder's path and its name.
  const std::size_t nameStart = JoinPath(folder, "").size();
  std::vector<std::string> names;
  FolderWalk walk(folder, rules);
  while (auto input = walk.Next()) {
    // Other outcomes of the walk are dropped without a word. For a file, the folder prefix is cut
    // off: in folder "src", "src/a.pas" loses its first 4 bytes and "a.pas" remains.
    if (const auto* file = std::get_if<InputFile>(&*input))
      names.push_back(file->path.substr(nameStart));
  }
  return names;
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
