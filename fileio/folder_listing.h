// The entries of one folder as the system lists them.
#pragma once

#include <string>
#include <vector>

#include "file_io.h"

namespace tabrosa {

enum class EntryKind {
  kFile,  // a regular file
  kFolder,
  kLink,   // a symbolic link, whatever it leads to
  kOther,  // a device, a named pipe, a socket; or, behind a link, nothing at all
};

struct FolderEntry {
  std::string name;  // a bare name
  EntryKind kind = EntryKind::kOther;
  // Left out of ordinary listings: a name starting with "."; on Windows also a file or
  // folder with the hidden attribute.
  bool hidden = false;
};

// The entries of the folder `path` ("." and ".." left out) in the order the system lists
// them. Fails, with the system's reason, when the folder cannot be read; then `entries` is
// empty.
IoResult ListFolder(const std::string& path, std::vector<FolderEntry>& entries);

// What the link `path` leads to, links followed to the end: kOther when it leads nowhere.
EntryKind KindBehindLink(const std::string& path);

}  // namespace tabrosa
