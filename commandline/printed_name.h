// File names as --check and --project print them, one per line, so that every name reads
// back unambiguously. The quoting itself is QuotedName's, which messages share.
#pragma once

#include <string>
#include <string_view>

#include "fileio/quoted_name.h"

namespace tabrosa::cli {

// The line that lists `name`: with `nullTerminated` (-z) the bare name ended by NUL, else
// QuotedName(name) ended by a line break.
std::string PrintedName(std::string_view name, bool nullTerminated);

}  // namespace tabrosa::cli
