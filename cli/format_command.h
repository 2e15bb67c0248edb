// The whole tabrosa-format command: parses the arguments, formats every file as asked and
// reports problems, on the standard streams it is given.
#pragma once

#include <string>
#include <vector>

#include "cli_options.h"

namespace tabrosa::cli {

struct StandardStreams {
  int in = 0;
  int out = 1;
  int err = 2;
};

// Exit status of the command.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitWouldChange = 1;  // --check found a file to reformat
inline constexpr int kExitFailure = 2;      // usage error, or a file not read or written

// `args` are the arguments after the program name. Answers the exit status.
int RunFormatCommand(const std::vector<std::string>& args, const StandardStreams& streams);

// Formats every file of `options`; a file that cannot be read or written is reported on
// streams.err and the others are still processed. Answers the exit status.
int FormatFiles(const CommandOptions& options, const StandardStreams& streams);

}  // namespace tabrosa::cli
