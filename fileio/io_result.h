// The outcome of a file operation, and the words in which every program names a file's
// problem.
#pragma once

#include <string>
#include <string_view>

namespace tabrosa {

// The reason given for a file that is not a regular file where one is needed (a folder, a
// device, a named pipe or a socket).
inline constexpr std::string_view kNotARegularFile = "not a regular file";
// The reason given for a file whose handling needs more memory than the program can get.
inline constexpr std::string_view kOutOfMemory = "out of memory";
// The reason given for a file that another program wrote to, replaced or removed after it was
// read, and that a rewrite therefore left as that program left it.
inline constexpr std::string_view kChangedSinceRead = "changed while it was being formatted";

// The outcome of a file operation: success, or the reason to show the user. A write that
// succeeded may still have lost something of the file it replaced (its owner, an extended
// attribute): Lost() names that, and Reason() says why.
class [[nodiscard]] IoResult {
 public:
  static IoResult Success() { return IoResult(); }
  // The system's text for `errorNumber` (strerror).
  static IoResult FromErrno(int errorNumber);
  static IoResult Failure(std::string reason);
  // A success that could not keep `lost`, e.g. "the owner", for `reason`.
  static IoResult SuccessWithLoss(std::string lost, std::string reason);

  bool Ok() const { return !failed_; }
  const std::string& Reason() const { return reason_; }
  // Empty unless a success lost something.
  const std::string& Lost() const { return lost_; }

 private:
  bool failed_ = false;
  std::string reason_;
  std::string lost_;
};

// "<what> '<path>': <reason>": the one form in which every program names a file's problem,
// e.g. "cannot write 'src/a.pas': Permission denied". A path that must be quoted to be read
// back (a line break, a control character in it) stands in git's quoted form instead:
// cannot read "a.pas\r": No such file or directory.
std::string FileProblemMessage(std::string_view what, std::string_view path,
                               std::string_view reason);

}  // namespace tabrosa
