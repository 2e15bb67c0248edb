// Formats the whole content of one file as the command writes it: the engine's result with the
// chosen line breaks, in the file's own encoding (a UTF-8 byte-order mark kept in front and
// never indented; UTF-16 formatted as its text in UTF-8 and written back as UTF-16).
#pragma once

#include <string>
#include <string_view>

#include "file_io.h"
#include "format.h"
#include "line_breaks.h"

namespace tabrosa::cli {

// Fails, with the reason, for content that is no text the formatter can write back: UTF-16
// that does not decode, UTF-32.
IoResult FormatFileText(std::string_view content, EolChoice eol, FormatEngine engine,
                        std::string& formatted);

}  // namespace tabrosa::cli
