// Whole-file reading and writing on file descriptors, byte for byte, with the system's reason
// for any failure.
#pragma once

#include <string>
#include <string_view>

namespace tabrosa {

// The outcome of a file operation: success, or the reason to show the user.
class [[nodiscard]] IoResult {
 public:
  static IoResult Success() { return IoResult(); }
  // The system's text for `errorNumber` (strerror).
  static IoResult FromErrno(int errorNumber);
  static IoResult Failure(std::string reason);

  bool Ok() const { return !failed_; }
  const std::string& Reason() const { return reason_; }

 private:
  bool failed_ = false;
  std::string reason_;
};

// Reads everything from `fd` up to its end.
IoResult ReadAll(int fd, std::string& content);
// Reads the whole file at `path`.
IoResult ReadWholeFile(const std::string& path, std::string& content);
// Writes all of `data` to `fd`, however many calls it takes.
IoResult WriteAll(int fd, std::string_view data);

// "<what> '<path>': <reason>": the one form in which every program names a file's problem,
// e.g. "cannot write 'src/a.pas': Permission denied".
std::string FileProblemMessage(std::string_view what, std::string_view path,
                               std::string_view reason);

}  // namespace tabrosa
