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
std::vector<std::string> ScanFolder(std::string folder);

// `folder` and `name` joined by one "/" (none is added after a trailing "/", so the root "/"
// gives "/name"; an empty folder gives `name` itself).
std::string JoinPath(std::string_view folder, std::string_view name);

// folder/Tabrosa
std::string OutputFolderPath(std::string_view folder);
// folder/Tabrosa/name
std::string OutputFilePath(std::string_view folder, std::string_view name);
// folder/name
std::string InputFilePath(std::string_view folder, std::string_view name);

}  // namespace tabrosa
