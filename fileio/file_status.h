// What a path leads to, asked without reading the file.
#pragma once

#include <optional>
#include <string>

#include "fileio/file_identity.h"
#include "fileio/io_result.h"

namespace tabrosa {

// The file that `path` leads to, links followed; nothing when there is none.
std::optional<FileId> IdOfFile(const std::string& path);

// Whether `path` leads to a folder, by whatever links. Asked of every file a user names, so
// it is one call to the system.
bool IsFolder(const std::string& path);

// The process's working folder; "/" when it has none any more.
std::string WorkingFolder();

// `path` made absolute against the working folder and cleaned of "." and ".." steps and
// doubled "/", without looking at the file system.
std::string AbsolutePath(const std::string& path);

// Whether `path`, of any length, leads to a folder that can be looked into; the system's
// reason when it does not. Needs no read permission on the folder itself.
IoResult FindFolder(const std::string& path);

}  // namespace tabrosa
