// Named pipes (FIFOs) in the file system, for the tests of code that must not block on them
// or must read them like files.
#pragma once

#include <filesystem>
#include <string>

namespace tabrosa::cli::testing {

// Makes a named pipe at `path`; throws when it cannot.
void MakeNamedPipe(const std::filesystem::path& path);

// Writes bytes into a named pipe from another process once a reader opens it, as a shell's
// `<(...)` does.
class NamedPipeWriter {
 public:
  NamedPipeWriter(const std::filesystem::path& pipe, const std::string& bytes);
  ~NamedPipeWriter();  // ends the writer if Finish was not called
  NamedPipeWriter(const NamedPipeWriter&) = delete;
  NamedPipeWriter& operator=(const NamedPipeWriter&) = delete;

  // Waits for the writer; true when it wrote every byte.
  bool Finish();

 private:
  int process_ = -1;
};

}  // namespace tabrosa::cli::testing
