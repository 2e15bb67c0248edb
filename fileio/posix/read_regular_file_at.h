// Reading a regular file named by its folder's descriptor (POSIX only).
#pragma once

#include <sys/stat.h>

#include <string>

#include "fileio/file_content.h"
#include "fileio/io_result.h"

namespace tabrosa {

// Reads the regular file `name` in `folderFd`, links followed; anything else is refused with
// kNotARegularFile before it is opened for reading. `status`, when given, receives the
// status of the file read, taken before the first byte was.
IoResult ReadRegularFileAt(int folderFd, const std::string& name, FileContent& content,
                           struct stat* status = nullptr);
IoResult ReadRegularFileAt(int folderFd, const std::string& name, std::string& content,
                           struct stat* status = nullptr);

}  // namespace tabrosa
