// tabrosa-format --in-place: one file rewritten with its formatted text, safely.
#pragma once

#include <string>

#include "cli_options.h"
#include "format_command.h"

namespace tabrosa::cli {

// Rewrites `file` (links followed to the file they lead to, in a folder of any depth) when
// its formatting changes it. Only a regular file is read; anything else is refused before
// it is opened. Reports a failure, or a warning for what the file could not keep, on
// streams.err. Answers false on failure.
bool RewriteInPlace(const std::string& file, const CommandOptions& options,
                    const StandardStreams& streams);

}  // namespace tabrosa::cli
