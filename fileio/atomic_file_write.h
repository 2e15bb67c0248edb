// Writing a file so that it is never seen half-written: the new content goes into a temporary
// file in the target's folder, is flushed to disk and then renamed to the target's name.
#pragma once

#include <string>
#include <string_view>

#include "file_io.h"

namespace tabrosa {

// Gives the regular file at `path` the content `data`. A symbolic link is followed: the file
// it points to is rewritten and the link stays as it is. The file keeps its permission bits
// (and, where the system allows, its owner and group).
//
// A file that the user may not write (no write permission, a read-only folder) is left as it
// was, as is every file when anything fails; the temporary file never outlives the call.
IoResult ReplaceFileContent(const std::string& path, std::string_view data);

// Makes the file at `path` hold `data`: an existing file is replaced as ReplaceFileContent
// does; a missing one is created (with the usual permission bits) through a temporary file in
// its folder, so that it never shows half-written either.
IoResult WriteFileContent(const std::string& path, std::string_view data);

// A folder held open to write files into. Every write lands in the folder that was opened
// (and checked), even if its path is meanwhile made to lead somewhere else.
class OutputFolder {
 public:
  OutputFolder() = default;
  ~OutputFolder();
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;

  // Opens the folder at `path`; a symbolic link to a folder is followed.
  IoResult Open(const std::string& path);
  bool IsOpen() const { return fd_ >= 0; }
  // Whether `path` leads to this very folder (same device and inode), by whatever links.
  bool IsSameFolderAs(const std::string& path) const;

  // Makes `name` (a bare file name) in this folder a file holding `data`. Whatever entry had
  // that name is replaced, never written through: a symbolic or hard link of that name leaves
  // the file it led to as it was. An existing regular file keeps its permission bits (and,
  // where the system allows, its owner and group); one the user may not write, a folder or
  // a special file of that name is left as it is and the write fails.
  //
  // The file is complete for every reader at once; it is only flushed to disk by Sync, so
  // that writing many files does not wait for the disk each time. Meant for files that can
  // be made again, such as results of the sources beside them.
  IoResult WriteFile(const std::string& name, std::string_view data) const;

  // Flushes the files written so far to disk. Best effort.
  void Sync() const;

 private:
  int fd_ = -1;
};

}  // namespace tabrosa
