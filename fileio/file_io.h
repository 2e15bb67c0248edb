// Whole-file reading and writing on streams and paths, byte for byte, with the system's
// reason for any failure.
#pragma once

#include <string>
#include <string_view>

#include "fileio/file_content.h"
#include "fileio/io_result.h"

namespace tabrosa {

// Reads everything from the stream `fd` (standard input, say) up to its end.
IoResult ReadAll(int fd, FileContent& content);
IoResult ReadAll(int fd, std::string& content);
// Reads the whole file at `path`, of any length: a pipe or a device is read as well.
IoResult ReadWholeFile(const std::string& path, FileContent& content);
IoResult ReadWholeFile(const std::string& path, std::string& content);
// Writes all of `data` to the stream `fd`, however many calls it takes.
IoResult WriteAll(int fd, std::string_view data);

}  // namespace tabrosa
