// The paths of a file list, read a piece at a time so that a list of any length costs little
// memory and the first files can be formatted while a pipe still delivers the rest.
#pragma once

#include <optional>
#include <string>

#include "fileio/file_io.h"
#include "fileio/input_stream.h"

namespace tabrosa {

// Lists name one path per line (--files-from) or end each path with a NUL byte
// (--files0-from, as `git ls-files -z` and `find -print0` write them).
inline constexpr char kNewlineSeparated = '\n';
inline constexpr char kNulSeparated = '\0';

class PathListReader {
 public:
  // Reads from `stream`, which must outlive the reader.
  PathListReader(InputStream& stream, char separator) : stream_(stream), separator_(separator) {}

  // The next path, byte for byte; empty entries name no file and are skipped. Nothing at the
  // end of the list or after a read failure, see Failure.
  std::optional<std::string> Next();
  const IoResult& Failure() const { return failure_; }

 private:
  // Reads the next piece of the list onto the buffer; false at its end or on failure.
  bool ReadMore();

  InputStream& stream_;
  char separator_;
  std::string buffer_;
  std::size_t start_ = 0;  // of the first unread entry in buffer_
  bool ended_ = false;
  IoResult failure_ = IoResult::Success();
};

}  // namespace tabrosa
