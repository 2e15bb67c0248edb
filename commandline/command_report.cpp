#include "commandline/command_report.h"

namespace tabrosa::cli {

void ReportAs(std::string_view program, const StandardStreams& streams, std::string_view message) {
  std::string line(program);
  line += ": ";
  line += message;
  line += '\n';
  (void)WriteAll(streams.err, line);  // nowhere left to report a failure of this one
}

std::string LossMessage(std::string_view file, const IoResult& written) {
  if (!written.Ok() || written.Lost().empty()) return {};
  return FileProblemMessage("warning: could not keep " + written.Lost() + " of", file,
                            written.Reason());
}

}  // namespace tabrosa::cli
