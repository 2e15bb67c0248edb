// A file or standard input read a piece at a time.
#pragma once

#include <cstddef>
#include <string>

#include "fileio/file_io.h"

namespace tabrosa {

class InputStream {
 public:
  InputStream() = default;
  ~InputStream();
  InputStream(const InputStream&) = delete;
  InputStream& operator=(const InputStream&) = delete;

  // Opens the file `path`.
  IoResult Open(const std::string& path);
  // Reads the stream `fd` (standard input, say), which stays open and owned by the caller.
  void Borrow(int fd);
  // Reads up to `size` bytes into `buffer`; `got` is 0 at the end of the stream.
  IoResult Read(char* buffer, std::size_t size, std::size_t& got);

 private:
  int fd_ = -1;
  bool owned_ = false;
};

}  // namespace tabrosa
