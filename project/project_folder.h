// The files of a project folder and where their results go: the .pas files of the folder
// itself, each formatted into the subfolder "Tabrosa" under its own name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tabrosa {

inline constexpr std::string_view kOutputFolderName = "Tabrosa";

// The bare names of the source files in `folder`: every entry whose name ends in ".pas" in any
// letter case and that is a regular file (or a link to one), hidden and read-only ones
// included, in the order the folder listing gives them. Subfolders are never entered, and a
// folder named like a source file is left out. A missing or unreadable folder gives an empty
// list; nothing is reported.
std::vector<std::string> ScanFolder(const std::string& folder);

// folder/Tabrosa
std::string OutputFolderPath(std::string_view folder);
// folder/Tabrosa/name
std::string OutputFilePath(std::string_view folder, std::string_view name);
// folder/name
std::string InputFilePath(std::string_view folder, std::string_view name);

}  // namespace tabrosa
