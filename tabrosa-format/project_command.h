// tabrosa-format --project=DIR: the desktop program's project batch on every .pas file of a
// folder, each result written into its subfolder "Tabrosa" exactly as the Project window
// writes it.
#pragma once

#include "commandline/standard_streams.h"
#include "tabrosa-format/cli_options.h"

namespace tabrosa::cli {

// Formats every source file of options.projectFolder; prints the path of each result on
// streams.out and stops at the first failure, reported on streams.err. Answers the exit
// status.
int FormatProject(const CommandOptions& options, const StandardStreams& streams);

}  // namespace tabrosa::cli
