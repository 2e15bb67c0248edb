// Writing a file so that it is never seen half-written: the new content goes into a temporary
// file in the target's folder, is flushed to disk and then renamed to the target's name. Every
// step names the folder by its descriptor, so that folders deeper than PATH_MAX are written
// like any other.
#pragma once

#include <string>
#include <string_view>

#include "file_io.h"
#include "path_walk.h"
#include "unique_fd.h"

namespace tabrosa {

// Gives the existing regular file `file` the content `data`. The new file keeps the old one's
// permission bits, extended attributes and ACLs, and where the system allows its owner and
// group; what could not be kept is named in the result's Lost().
//
// A file that the user may not write (no write permission, a read-only folder), and anything
// that is not a regular file, is left as it was, as is every file when anything fails; the
// temporary file never outlives the call, nor the program when a signal ends it.
IoResult ReplaceFileContent(const FileLocation& file, std::string_view data);

// Makes the file at `path` hold `data`: links are followed to the file they lead to; an
// existing file is replaced as ReplaceFileContent does; a missing one is created (with the
// usual permission bits) through a temporary file in its folder, so that it never shows
// half-written either.
IoResult WriteFileContent(const std::string& path, std::string_view data);

// A folder held open to write files into. Every write lands in the folder that was opened
// (and checked), even if its path is meanwhile made to lead somewhere else.
class OutputFolder {
 public:
  // Opens the folder `name` in the folder `parentFd`. It must be a folder of its own: a
  // symbolic link of that name is not followed, and opening fails.
  IoResult Open(int parentFd, const std::string& name);
  bool IsOpen() const { return fd_.IsOpen(); }
  // Whether the folder `fd` is this very folder (same device and inode).
  bool IsSameFolderAs(int fd) const;

  // Makes `name` (a bare file name) in this folder a file holding `data`. Whatever entry had
  // that name is replaced, never written through: a symbolic or hard link of that name leaves
  // the file it led to as it was. An existing regular file's permission bits and attributes
  // are kept as ReplaceFileContent keeps them; one the user may not write, a folder or a
  // special file of that name is left as it is and the write fails.
  //
  // The file is complete for every reader at once; it is only flushed to disk by Sync, so
  // that writing many files does not wait for the disk each time. Meant for files that can
  // be made again, such as results of the sources beside them.
  IoResult WriteFile(const std::string& name, std::string_view data) const;

  // Flushes the files written so far to disk. Best effort.
  void Sync() const;

 private:
  UniqueFd fd_;
};

}  // namespace tabrosa
