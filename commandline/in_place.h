// A file rewritten in place with its formatted text, safely.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "file_report.h"

namespace tabrosa::cli {

// What a file's content becomes; fails, with the reason, for content it cannot format.
using ContentFormatter = std::function<IoResult(std::string_view content, std::string& formatted)>;

// Rewrites `file` (links followed to the file they lead to, in a folder of any depth) with
// what `format` makes of its content, when that differs. Only a regular file is read;
// anything else is refused before it is opened. Reports a failure, or a warning for what the
// file could not keep, in `report`, naming the file `label`. Answers whether it rewrote it.
bool RewriteFileContent(const std::string& file, std::string_view label,
                        const ContentFormatter& format, FileReport& report);

}  // namespace tabrosa::cli
