// The steps of a safe write that name files by their folder's descriptor (POSIX only).
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "fileio/file_content.h"
#include "fileio/file_identity.h"
#include "fileio/io_result.h"

namespace tabrosa {

// How a new file's content is made durable before it takes the old one's place.
enum class Durability {
  EachFile,  // flushed before the rename: after a crash the name holds the old or new content
  Later,     // left to a flush of the whole folder, for many files at once
};

// The version of the file whose status is `status`.
FileVersion VersionOf(const struct stat& status);

// Writes `data` into a new file in `folderFd` and renames it to `name` there. `old` is the
// status of the regular file now called `name`, whose attributes the new one takes over, or
// nullptr when there is none. With `expected`, the rename only happens while `name` is still
// that version of the file, checked just before; else the result is kChangedSinceRead.
IoResult WriteAndRename(int folderFd, const std::string& name, std::string_view data,
                        const struct stat* old, Durability durability,
                        const FileVersion* expected = nullptr);

// Whether the user may write the file `name` in `folderFd`. A rename would succeed on a
// read-only file in a writable folder; the user's "read-only" means "do not change it".
IoResult CheckWritable(int folderFd, const std::string& name);

// Gives the existing regular file `name` in `folderFd` the content `data`, durably, keeping
// its attributes; with `expected`, only while `name` is that version of the file.
IoResult ReplaceAt(int folderFd, const std::string& name, std::string_view data,
                   const FileVersion* expected = nullptr);

// Reads the regular file `name` in `folderFd`, links followed; anything else is refused with
// kNotARegularFile before it is opened for reading. `status`, when given, receives the
// status of the file read, taken before the first byte was.
IoResult ReadRegularFileAt(int folderFd, const std::string& name, FileContent& content,
                           struct stat* status = nullptr);
IoResult ReadRegularFileAt(int folderFd, const std::string& name, std::string& content,
                           struct stat* status = nullptr);

}  // namespace tabrosa
