// How the command-line programs tell the user about a problem: one line on standard error
// that starts with the program's name, a file's problem in the words every program uses.
#pragma once

#include <string>
#include <string_view>

#include "commandline/standard_streams.h"
#include "fileio/io_result.h"

namespace tabrosa::cli {

class ProgramMessages {
 public:
  ProgramMessages(std::string_view program, const StandardStreams& streams)
      : program_(program), streams_(streams) {}

  // "<program>: <message>"
  void Say(std::string_view message) const;
  // "<program>: <what> '<file>': <the reason of result>"
  void FileProblem(std::string_view what, std::string_view file, const IoResult& result) const;
  // "<program>: " and the warning of LossMessage, when there is one.
  void Loss(std::string_view file, const IoResult& written) const;

 private:
  std::string_view program_;
  StandardStreams streams_;
};

// For a write that succeeded but lost something of the file it replaced:
// "warning: could not keep <what was lost> of '<file>': <reason>". Empty otherwise.
std::string LossMessage(std::string_view file, const IoResult& written);

}  // namespace tabrosa::cli
