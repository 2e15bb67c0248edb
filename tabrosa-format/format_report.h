// How tabrosa-format names itself in its messages.
#pragma once

#include <string_view>

#include "commandline/command_report.h"

namespace tabrosa::cli {

inline constexpr std::string_view kProgramName = "tabrosa-format";

// "tabrosa-format: <message>" on standard error.
void Report(const StandardStreams& streams, std::string_view message);

// "<what> '<file>': <the reason of result>"
void ReportFileProblem(const StandardStreams& streams, std::string_view what, std::string_view file,
                       const IoResult& result);

// The warning of LossMessage, when there is one.
void ReportLoss(const StandardStreams& streams, std::string_view file, const IoResult& written);

}  // namespace tabrosa::cli
