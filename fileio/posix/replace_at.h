// The steps of a safe write that name files by their folder's descriptor (POSIX only).
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "file_content.h"
#include "io_result.h"

namespace tabrosa {

// How a new file's content is made durable before it takes the old one's place.
enum class Durability {
  EachFile,  // flushed before the rename: after a crash the name holds the old or new content
  Later,     // left to a flush of the whole folder, for many files at once
};

// Writes `data` into a new file in `folderFd` and renames it to `name` there. `old` is the
// status of the regular file now called `name`, whose attributes the new one takes over, or
// nullptr when there is none.
IoResult WriteAndRename(int folderFd, const std::string& name, std::string_view data,
                        const struct stat* old, Durability durability);

// Whether the user may write the file `name` in `folderFd`. A rename would succeed on a
// read-only file in a writable folder; the user's "read-only" means "do not change it".
IoResult CheckWritable(int folderFd, const std::string& name);

// Gives the existing regular file `name` in `folderFd` the content `data`, durably, keeping
// its attributes.
IoResult ReplaceAt(int folderFd, const std::string& name, std::string_view data);

// Reads the regular file `name` in `folderFd`, links followed; anything else is refused with
// kNotARegularFile before it is opened for reading.
IoResult ReadRegularFileAt(int folderFd, const std::string& name, FileContent& content);
IoResult ReadRegularFileAt(int folderFd, const std::string& name, std::string& content);

}  // namespace tabrosa
