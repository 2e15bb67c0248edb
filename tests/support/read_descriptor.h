// Descriptors handed to code that reads a stream by its number (standard input, say): a pipe
// that already holds some bytes, or a file or folder opened for reading.
#pragma once

#include <filesystem>
#include <string>

namespace tabrosa::cli::testing {

class ReadDescriptor {
 public:
  // The reading end of a pipe that holds `bytes` and is closed for writing.
  static ReadDescriptor PipeHolding(const std::string& bytes);
  // `path` opened for reading; a folder too, whose reads then fail.
  static ReadDescriptor Opened(const std::filesystem::path& path);

  ~ReadDescriptor();
  ReadDescriptor(ReadDescriptor&& other) noexcept;
  ReadDescriptor& operator=(ReadDescriptor&&) = delete;
  ReadDescriptor(const ReadDescriptor&) = delete;
  ReadDescriptor& operator=(const ReadDescriptor&) = delete;

  int Get() const { return fd_; }

 private:
  explicit ReadDescriptor(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace tabrosa::cli::testing
