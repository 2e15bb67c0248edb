#include "command_report.h"

#include "file_io.h"

namespace tabrosa::cli {

void Report(const StandardStreams& streams, std::string_view message) {
  std::string line(kProgramName);
  line += ": ";
  line += message;
  line += '\n';
  (void)WriteAll(streams.err, line);  // nowhere left to report a failure of this one
}

void ReportFileProblem(const StandardStreams& streams, std::string_view what, std::string_view file,
                       const IoResult& result) {
  Report(streams, FileProblemMessage(what, file, result.Reason()));
}

void ReportLoss(const StandardStreams& streams, std::string_view file, const IoResult& written) {
  if (!written.Ok() || written.Lost().empty()) return;
  Report(streams, FileProblemMessage("warning: could not keep " + written.Lost() + " of", file,
                                     written.Reason()));
}

}  // namespace tabrosa::cli
