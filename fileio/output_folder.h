// The folders of a batch that formats the files of one folder into a subfolder: both are
// held open, so that every file read and written is in the folders that were opened and
// checked, even if their paths meanwhile lead somewhere else.
#pragma once

#include <string>
#include <string_view>

#include "fileio/file_io.h"
#include "fileio/system_handle.h"

namespace tabrosa {

// A folder whose files are read by their bare names.
class SourceFolder {
 public:
  SourceFolder() = default;
  ~SourceFolder();
  SourceFolder(const SourceFolder&) = delete;
  SourceFolder& operator=(const SourceFolder&) = delete;

  // Opens the folder at `path`, of any length, links followed.
  IoResult Open(const std::string& path);
  bool IsOpen() const { return folder_ != kNoSystemHandle; }
  // Reads the regular file `name`, links followed. Anything else (a pipe, a device, a
  // folder, a socket) is refused with kNotARegularFile before it is opened for reading, so
  // that no read can block or run forever.
  IoResult ReadRegularFile(const std::string& name, std::string& content) const;

 private:
  friend class OutputFolder;
  SystemHandle folder_ = kNoSystemHandle;
};

// Why an output folder cannot be written into.
enum class OutputFolderState {
  kOpen,          // ready
  kLink,          // its name is a symbolic link: it is no folder of its own
  kParentItself,  // it is the source folder itself (a folder mounted onto itself)
  kNotCreated,    // missing, and it cannot be made
  kNotOpened,     // there, and it cannot be opened
};

class OutputFolder {
 public:
  OutputFolder() = default;
  ~OutputFolder();
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;

  // Creates the folder `name` in `parent` where it is missing, and opens it. It must be a
  // folder of its own: a symbolic link of that name is never followed. For kNotCreated and
  // kNotOpened, `why` holds the system's reason.
  OutputFolderState MakeIn(const SourceFolder& parent, const std::string& name, IoResult& why);
  bool IsOpen() const { return folder_ != kNoSystemHandle; }

  // Makes `name` (a bare file name) in this folder a file holding `data`. Whatever entry had
  // that name is replaced, never written through: a symbolic or hard link of that name leaves
  // the file it led to as it was. An existing regular file's permission bits and attributes
  // are kept as FileRewrite::Replace keeps them; one the user may not write, a folder or a
  // special file of that name is left as it is and the write fails.
  //
  // The file is complete for every reader at once; it is only flushed to disk by Sync, so
  // that writing many files does not wait for the disk each time. Meant for files that can
  // be made again, such as results of the sources beside them.
  IoResult WriteFile(const std::string& name, std::string_view data) const;

  // Flushes the files written so far to disk. Best effort.
  void Sync() const;

 private:
  SystemHandle folder_ = kNoSystemHandle;
};

}  // namespace tabrosa
