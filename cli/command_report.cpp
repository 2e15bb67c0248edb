/*
 * Problem messages are built as text first and then sent to standard error through ReportAs, which
 * the other reporting functions end up calling. LossMessage is kept apart from ReportLoss so that
 * its text can be had without printing it.
 */
#include "command_report.h"

#include "file_io.h"

namespace tabrosa::cli {

void Report(const StandardStreams& streams, std::string_view message) {
  ReportAs(kProgramName, streams, message);
}

void ReportAs(std::string_view program, const StandardStreams& streams, std::string_view message) {
  std::string line(program);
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
  if (std::string loss = LossMessage(file, written); !loss.empty()) Report(streams, loss);
}

std::string LossMessage(std::string_view file, const IoResult& written) {
  // A failed write gives no text here, since its caller has a failure to report instead of a
  // warning.
  if (!written.Ok() || written.Lost().empty()) return {};
  return FileProblemMessage("warning: could not keep " + written.Lost() + " of", file,
                            written.Reason());
}

}  // namespace tabrosa::cli
