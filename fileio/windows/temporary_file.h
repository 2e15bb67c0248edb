// Windows only: a new file that takes another's place only when it is complete: it is written
// under a random name beside the file it replaces and moved to that file's name at the end.
// Until then it is removed again when anything fails, when its holder goes away, and when
// Ctrl+C or a closed console ends the program.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "fileio/io_result.h"
#include "fileio/windows/unique_handle.h"

namespace tabrosa {

class TemporaryFile {
 public:
  TemporaryFile() = default;
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Creates the empty file in the folder `folder` (a path from FinalPathOf), named after
  // `forName` with a random ending. No existing entry is ever opened in its place.
  IoResult Create(const std::wstring& folder, std::wstring_view forName);
  // Writes all of `data` after what was written before.
  IoResult Write(std::string_view data);
  // Waits until everything written is on the disk.
  IoResult Flush();

  // Gives the file the attributes `attributes` (hidden, system, archive, ...) of the file it
  // is to replace.
  IoResult TakeAttributes(DWORD attributes);

  // Closes the file and puts it in the place of the existing file `target`, which keeps its
  // attributes, ACL, owner and alternate data streams (ReplaceFile). Whatever fails, `target`
  // is left as it was.
  IoResult ReplaceExisting(const std::wstring& target);
  // Closes the file and renames it to `target`, replacing whatever entry had that name (a
  // link itself, not what it leads to).
  IoResult MoveTo(const std::wstring& target, bool writeThrough);

 private:
  void Remove();

  std::wstring folder_;
  std::wstring path_;
  UniqueHandle file_;
  int removalTicket_ = -1;
};

}  // namespace tabrosa
