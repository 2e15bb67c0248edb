/*
 * Every message goes out through Say, which alone adds the program's name and the line end;
 * LossMessage only builds text, and Loss prints it.
 */
#include "commandline/command_report.h"

#include "fileio/file_io.h"

namespace tabrosa::cli {

void ProgramMessages::Say(std::string_view message) const {
  std::string line(program_);
  line += ": ";
  line += message;
  line += '\n';
  (void)WriteAll(streams_.err, line);  // nowhere left to report a failure of this one
}

void ProgramMessages::FileProblem(std::string_view what, std::string_view file,
                                  const IoResult& result) const {
  Say(FileProblemMessage(what, file, result.Reason()));
}

void ProgramMessages::Loss(std::string_view file, const IoResult& written) const {
  // Without the empty check, Say would print a line with just the program's name.
  if (std::string loss = LossMessage(file, written); !loss.empty()) Say(loss);
}

std::string LossMessage(std::string_view file, const IoResult& written) {
  // A failed write gives no warning here, even if it also lost something.
  if (!written.Ok() || written.Lost().empty()) return {};
  // If Lost() is "the owner", the first argument reads "warning: could not keep the owner of", and
  // the file's name follows it.
  return FileProblemMessage("warning: could not keep " + written.Lost() + " of", file,
                            written.Reason());
}

}  // namespace tabrosa::cli
