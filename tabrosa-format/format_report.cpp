/*
 * Builds the command's messages on the caller's streams: file problems and losses become text
 * first, then go through Report, which adds the program name.
 */
#include "tabrosa-format/format_report.h"

namespace tabrosa::cli {

void Report(const StandardStreams& streams, std::string_view message) {
  ReportAs(kProgramName, streams, message);
}

void ReportFileProblem(const StandardStreams& streams, std::string_view what, std::string_view file,
                       const IoResult& result) {
  Report(streams, FileProblemMessage(what, file, result.Reason()));
}

void ReportLoss(const StandardStreams& streams, std::string_view file, const IoResult& written) {
  // An empty text means nothing to warn of.
  if (std::string loss = LossMessage(file, written); !loss.empty()) Report(streams, loss);
}

}  // namespace tabrosa::cli
