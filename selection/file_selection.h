// The files one run of tabrosa-format works on, one at a time and always in the same order:
// the FILE arguments as given, folders walked, then the paths of each file list. A path that
// names a folder, on the command line or in a list, is walked; any other path is taken as it
// is, whatever its extension.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fileio/input_stream.h"
#include "selection/folder_walk.h"
#include "selection/path_list_reader.h"
#include "selection/selected_input.h"
#include "selection/source_extensions.h"

namespace tabrosa {

// A list of paths to read, from --files-from or --files0-from.
struct FileList {
  std::string path;  // "-" for standard input
  char separator = kNewlineSeparated;

  bool operator==(const FileList&) const = default;
};

class FileSelection {
 public:
  // `operands` are the FILE arguments, where "-" is standard input; a list named "-" is read
  // from `standardInput`.
  FileSelection(std::vector<std::string> operands, std::vector<FileList> lists,
                SourceExtensions extensions, int standardInput);
  ~FileSelection();
  FileSelection(const FileSelection&) = delete;
  FileSelection& operator=(const FileSelection&) = delete;

  // The next file, or a folder or list that could not be read; nothing at the end.
  std::optional<SelectedInput> Next();

 private:
  // A file to take, or nothing when `path` is a folder whose walk has begun.
  std::optional<SelectedInput> Take(std::string path);
  // Opens the next list; the problem when it cannot be opened.
  std::optional<SelectedInput> OpenList(const FileList& list);
  // The problem when the current list broke off, and in any case closes it.
  std::optional<SelectedInput> CloseList();

  std::vector<std::string> operands_;
  std::vector<FileList> lists_;
  SourceExtensions extensions_;
  int standardInput_;
  std::size_t nextOperand_ = 0;
  std::size_t nextList_ = 0;
  std::optional<FolderWalk> walk_;
  std::optional<PathListReader> listReader_;
  std::string listLabel_;
  InputStream listStream_;
};

}  // namespace tabrosa
