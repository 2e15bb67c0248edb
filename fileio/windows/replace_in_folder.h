// Windows only: the steps of a safe write that name a file by its folder and its name.
#pragma once

#include <string>
#include <string_view>

#include "file_identity.h"
#include "io_result.h"

namespace tabrosa {

// How a new file's content is made durable before it takes the old one's place.
enum class Durability {
  EachFile,  // flushed before the rename: after a crash the name holds the old or new content
  Later,     // left to the system, for many files at once
};

// Gives the existing regular file `name` in `folder` the content `data` through a temporary
// file beside it, keeping its attributes, ACL, owner and streams. A read-only file, one that
// the user may not write and one that another program holds locked are left as they are.
// With `expected`, so is a file that is no longer that version: another program has written
// to it since it was read.
IoResult ReplaceRegularFile(const std::wstring& folder, const std::wstring& name,
                            std::string_view data, const FileVersion* expected,
                            Durability durability);

// Makes `name` in `folder` a new file holding `data`, through a temporary file beside it;
// whatever entry had that name, a link among them, is replaced.
IoResult WriteNewFile(const std::wstring& folder, const std::wstring& name, std::string_view data,
                      Durability durability);

}  // namespace tabrosa
