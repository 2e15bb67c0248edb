// A new file that takes another's place only when it is complete: it is written under a
// random name beside the file it replaces and renamed to that file's name at the end. Until
// then it is removed again when anything fails, when its holder goes away, and when a signal
// ends the program.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "fileio/io_result.h"
#include "fileio/posix/unique_fd.h"

namespace tabrosa {

class TemporaryFile {
 public:
  TemporaryFile() = default;
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Creates the empty file in the folder `folderFd` (which must stay open while this object
  // lives), named after `forName` with a random ending, with permission bits `mode` less the
  // umask. No existing entry, link or not, is ever opened in its place.
  IoResult Create(int folderFd, std::string_view forName, mode_t mode);
  int Fd() const { return fd_.Get(); }

  // Closes the file once it is complete.
  IoResult Close();
  // Renames it to `name` in its folder, replacing what had that name.
  IoResult RenameTo(const std::string& name);

 private:
  void Remove();

  int folderFd_ = -1;
  std::string name_;
  UniqueFd fd_;
  int removalTicket_ = -1;
};

}  // namespace tabrosa
