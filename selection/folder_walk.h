// The source files of a folder, one at a time, by rules that each front end chooses: the
// command line walks a whole tree in bytewise order and leaves hidden names and links out;
// the Project window takes one folder as the system lists it, hidden files and links to
// files included.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fileio/file_identity.h"
#include "fileio/folder_listing.h"
#include "selection/selected_input.h"
#include "selection/source_extensions.h"

namespace tabrosa {

struct WalkRules {
  // Whether subfolders are walked too, each in the place of its name; else they are passed
  // over.
  bool recursive = true;
  // Whether hidden entries (names starting with ".", and on Windows those with the hidden
  // attribute) are taken; else they are passed over, folders included.
  bool hiddenNames = false;
  // Whether a link counts as what it leads to; else links are passed over, so that no link
  // leads the walk out of the tree and no file is met twice. A followed link to a folder
  // that is already being walked is passed over, so no walk goes round in a loop.
  bool followLinks = false;
  // Whether each folder's entries come in bytewise order of their names; else in the order
  // the system lists them.
  bool bytewiseOrder = true;
  // The files taken; special files (pipes, devices) never are.
  SourceExtensions extensions = SourceExtensions::Default();
};

class FolderWalk {
 public:
  // `root` itself is walked whatever its name, and followed if it is a link.
  FolderWalk(std::string root, WalkRules rules);

  // The next file, or a folder that cannot be read; nothing at the end. Only the folders on
  // the way down to the current one are held, each open: a folder is entered from the one
  // that lists it, so a tree deeper than any path can name is walked like any other. A file
  // is named by its path from `root`, which reading and rewriting follow one name at a time.
  std::optional<SelectedInput> Next();

 private:
  struct Entry {
    std::string name;
    bool isFolder = false;
  };
  struct ListedFolder {
    std::string path;
    FolderHandle handle;
    std::optional<FileId> id;  // only when links are followed
    std::vector<Entry> entries;
    std::size_t next = 0;
  };

  // Lists the folder `handle`, found at `path` (`opened` tells how opening it went), for the
  // walk to go into; the problem when it cannot be read.
  std::optional<InputProblem> Enter(std::string path, FolderHandle handle, const IoResult& opened);
  // What the walk makes of an entry of the folder `folder`; nothing when it is passed over.
  std::optional<Entry> Take(const FolderHandle& folder, FolderEntry entry) const;
  // Whether the folder `path` is one on the way down to the current one.
  bool IsBeingWalked(const std::optional<FileId>& id) const;

  WalkRules rules_;
  std::optional<std::string> root_;  // until it is entered
  std::vector<ListedFolder> folders_;
};

}  // namespace tabrosa
