// Files and folders found by paths of any length. A path is followed one name at a time from
// the folder reached so far, so that no call to the system gets more than one name and a
// folder deeper than PATH_MAX is reached like any other.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "fileio/io_result.h"
#include "fileio/posix/unique_fd.h"

namespace tabrosa {

// Whether `path` holds a NUL byte, which no name on the system can: the system would take
// the path to end there and find another file. Such a path fails with "Invalid argument".
bool HoldsNul(std::string_view path);

// open(path, flags, mode) for a path of any length. Answers the descriptor, or -1 with errno
// set.
int OpenPath(const std::string& path, int flags, mode_t mode = 0);

// Where a file is: the folder that holds it (opened only to be named in further calls) and
// its bare name there ("." or ".." when the path names a folder that way).
struct FileLocation {
  UniqueFd folder;
  std::string name;
  bool exists = false;  // false: nothing has that name yet
};

// Finds the file that `path` names, following symbolic links to the end, the last name
// included, as the system does when it opens the path: a link to a file gives the folder and
// name of that file. A missing last name (or a link to one) gives where it would be created.
// Fails as opening the path would ("No such file or directory" for a missing folder on the
// way, "Too many levels of symbolic links" for a loop).
IoResult LocateFile(const std::string& path, FileLocation& location);

}  // namespace tabrosa
