// The whole tabrosa-format command: parses the arguments, formats every file as asked and
// reports problems, on the standard streams it is given.
#pragma once

#include <string>
#include <vector>

#include "commandline/standard_streams.h"
#include "tabrosa-format/cli_options.h"

namespace tabrosa::cli {

// `args` are the arguments after the program name. Answers the exit status.
int RunFormatCommand(const std::vector<std::string>& args, const StandardStreams& streams);

// Formats every file of `options`; a file that cannot be read or written is reported on
// streams.err and the others are still processed. Answers the exit status.
int FormatFiles(const CommandOptions& options, const StandardStreams& streams);

}  // namespace tabrosa::cli
