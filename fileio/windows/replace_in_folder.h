// Windows only: the steps of a safe write that name a file by its folder and its name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "fileio/file_identity.h"
#include "fileio/io_result.h"
#include "fileio/windows/temporary_file.h"

namespace tabrosa {

// How a new file's content is made durable before it takes the old one's place.
enum class Durability {
  EachFile,  // flushed before the rename: after a crash the name holds the old or new content
  Later,     // left to the system, for many files at once
};

// New content for the existing regular file `name` in `folder`, written in pieces into a
// temporary file beside it, which takes the file's place at Finish, keeping its attributes,
// ACL, owner and streams. A read-only file, one that the user may not write and one that
// another program holds locked are left as they are. With `expected`, so is a file that is no
// longer that version: another program has written to it since it was read. Both are asked
// at Begin and again at Finish, since the pieces may take a while. The temporary file never
// outlives this object.
class FolderReplacement {
 public:
  IoResult Begin(const std::wstring& folder, const std::wstring& name, const FileVersion* expected);
  IoResult Write(std::string_view piece);
  IoResult Finish(Durability durability);

 private:
  std::wstring target_;
  std::optional<FileVersion> expected_;
  TemporaryFile temporary_;
};

// The same with the whole content `data` at once.
IoResult ReplaceRegularFile(const std::wstring& folder, const std::wstring& name,
                            std::string_view data, const FileVersion* expected,
                            Durability durability);

// Makes `name` in `folder` a new file holding `data`, through a temporary file beside it;
// whatever entry had that name, a link among them, is replaced.
IoResult WriteNewFile(const std::wstring& folder, const std::wstring& name, std::string_view data,
                      Durability durability);

}  // namespace tabrosa
