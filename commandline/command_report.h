// How the command-line programs tell the user about a problem: one line on standard error
// that starts with the program's name.
#pragma once

#include <string>
#include <string_view>

#include "commandline/standard_streams.h"
#include "fileio/file_io.h"

namespace tabrosa::cli {

// "<program>: <message>" on standard error.
void ReportAs(std::string_view program, const StandardStreams& streams, std::string_view message);

// For a write that succeeded but lost something of the file it replaced:
// "warning: could not keep <what was lost> of '<file>': <reason>". Empty otherwise.
std::string LossMessage(std::string_view file, const IoResult& written);

}  // namespace tabrosa::cli
