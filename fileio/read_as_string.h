// For the readers that also fill a string: the content read, copied into it.
#pragma once

#include <string>

#include "fileio/file_content.h"
#include "fileio/io_result.h"

namespace tabrosa {

// `content` as a string, when `read` succeeded: for callers that keep it as one, at the cost
// of a copy. Answers `read`.
IoResult AsString(const IoResult& read, const FileContent& content, std::string& text);

}  // namespace tabrosa
