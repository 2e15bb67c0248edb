// The source files of a folder tree, one at a time. Each folder's entries come in bytewise
// order of their names, a subfolder's files in the place of its name. Names starting with "."
// are skipped, and so are links and special files: no link leads the walk out of the tree or
// round in a loop, and no file is met twice.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "selected_input.h"
#include "source_extensions.h"

namespace tabrosa {

class FolderWalk {
 public:
  // `root` itself is walked whatever its name, and followed if it is a link.
  FolderWalk(std::string root, SourceExtensions extensions);

  // The next file whose name has one of the extensions, or a folder that cannot be read;
  // nothing at the end. Only the folders on the way down to the current one are held.
  std::optional<SelectedInput> Next();

 private:
  struct Entry {
    std::string name;
    bool isFolder = false;
  };
  struct ListedFolder {
    std::string path;
    std::vector<Entry> entries;  // sorted by name
    std::size_t next = 0;
  };

  // Lists the folder at `path` for the walk to go into; the problem when it cannot be read.
  std::optional<InputProblem> Enter(std::string path);

  SourceExtensions extensions_;
  std::optional<std::string> root_;  // until it is entered
  std::vector<ListedFolder> folders_;
};

}  // namespace tabrosa
