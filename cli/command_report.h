// How tabrosa-format and git-tabrosa tell the user about a problem: one line on standard error
// that starts with the program's name.
#pragma once

#include <string>
#include <string_view>

#include "file_io.h"
#include "format_command.h"

namespace tabrosa::cli {

void Report(const StandardStreams& streams, std::string_view message);
// The same for the program named `program`.
void ReportAs(std::string_view program, const StandardStreams& streams, std::string_view message);

// "<what> '<file>': <the reason of result>"
void ReportFileProblem(const StandardStreams& streams, std::string_view what, std::string_view file,
                       const IoResult& result);

// For a write that succeeded but lost something of the file it replaced:
// "warning: could not keep <what was lost> of '<file>': <reason>". Nothing otherwise.
void ReportLoss(const StandardStreams& streams, std::string_view file, const IoResult& written);
// That warning's text, or empty.
std::string LossMessage(std::string_view file, const IoResult& written);

}  // namespace tabrosa::cli
