// Replacing a file's content so that it is never seen half-written: the new content goes into
// a temporary file beside it, is flushed to disk and then renamed over the old one.
#pragma once

#include <string>
#include <string_view>

#include "file_io.h"

namespace tabrosa::cli {

// Gives the regular file at `path` the content `data`. A symbolic link is followed: the file
// it points to is rewritten and the link stays as it is. The file keeps its permission bits
// (and, where the system allows, its owner and group).
//
// A file that the user may not write (no write permission, a read-only folder) is left as it
// was, as is every file when anything fails; the temporary file never outlives the call.
IoResult ReplaceFileContent(const std::string& path, std::string_view data);

}  // namespace tabrosa::cli
