// A file rewritten in place with its formatted text, safely.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "commandline/file_report.h"
#include "engine/text_sink.h"
#include "fileio/atomic_file_write.h"

namespace tabrosa::cli {

// Makes what a file's content becomes, piece by piece, into `sink`; fails, with the reason,
// for content it cannot format.
using ContentMaker = std::function<IoResult(std::string_view content, TextSink& sink)>;
// The same, the new content whole.
using ContentFormatter = std::function<IoResult(std::string_view content, std::string& formatted)>;

// Rewrites `file` (links followed to the file they lead to, in a folder of any depth) with
// what `format` makes of its content, when that differs, as ReplaceReadFile does. Only a
// regular file is read; anything else is refused before it is opened. Reports a failure, or a
// warning, in `report`, naming the file `label`; a warning too for each file that an earlier
// rewrite ended by force left beside it (FileRewrite::LeftBehind). Answers whether it
// rewrote it.
//
// The new content is compared with the old as it comes, and only from its first difference
// on written into the temporary file that takes the file's place: it is never held whole, and
// an unchanged file is not touched.
bool RewriteFileContent(const std::string& file, std::string_view label, const ContentMaker& format,
                        FileReport& report);
bool RewriteFileContent(const std::string& file, std::string_view label,
                        const ContentFormatter& format, FileReport& report);

// Gives the file that `rewrite` has read the content `data`, and reports in `report`, naming
// the file `label`, anything but plain success: a failure; a file that another program
// changed while this one formatted it, which is left as it is ("'u.pas' changed while it was
// being formatted; left as it is", a failure too); a warning for what the new file could not
// keep, and for the other names of a file with hard links, which keep the old text. Answers
// whether it wrote the file.
bool ReplaceReadFile(const FileRewrite& rewrite, std::string_view label, std::string_view data,
                     FileReport& report);

}  // namespace tabrosa::cli
