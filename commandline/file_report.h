// What formatting one file gave, its output and its messages in the order they came, held
// until the file's turn to be shown: files formatted side by side still print as one after
// the other.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "file_io.h"
#include "standard_streams.h"

namespace tabrosa::cli {

class FileReport {
 public:
  // Text for standard output.
  void Output(std::string text);
  // "<what> '<file>': <reason>" for standard error; the run fails.
  void Problem(std::string_view what, std::string_view file, const IoResult& result);
  void Problem(std::string message);
  // A message for standard error that does not make the run fail.
  void Warning(std::string message);
  void FoundChange() { wouldChange_ = true; }

  // The bytes it holds, while it waits for its turn.
  std::size_t HeldBytes() const;

 private:
  friend class RunOutcome;

  struct Piece {
    bool isMessage = false;
    std::string text;
  };
  std::vector<Piece> pieces_;
  bool failed_ = false;
  bool wouldChange_ = false;
};

// What the files gave so far.
class RunOutcome {
 public:
  // Messages start with the name of `program`.
  explicit RunOutcome(std::string_view program) : program_(program) {}

  // Writes the output and messages of `report` and takes in its result.
  void Show(const FileReport& report, const StandardStreams& streams);

  // Standard output cannot be written: there is no point in going on.
  bool OutputBroken() const { return outputBroken_; }
  int ExitStatus() const;

 private:
  std::string_view program_;
  bool failed_ = false;
  bool wouldChange_ = false;
  bool outputBroken_ = false;
};

}  // namespace tabrosa::cli
