// The steps of a safe write that name files by their folder's descriptor (POSIX only).
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

#include "fileio/file_identity.h"
#include "fileio/io_result.h"
#include "fileio/posix/temporary_file.h"

namespace tabrosa {

// How a new file's content is made durable before it takes the old one's place.
enum class Durability {
  EachFile,  // flushed before the rename: after a crash the name holds the old or new content
  Later,     // left to a flush of the whole folder, for many files at once
};

// The version of the file whose status is `status`.
FileVersion VersionOf(const struct stat& status);

// A new file under a temporary name, renamed to `name` once it is complete: the steps of
// WriteAndRename, apart, so that the content may come in pieces. Whole or in pieces, a new
// content takes the old one's place only here, in Finish.
struct ReplacementAt {
  // `old`: the status of the regular file now called `name`, or nullptr. `expected`: the
  // version of it that the new content was made from, or nullptr.
  IoResult Begin(int folder, const std::string& fileName, const struct stat* old,
                 const FileVersion* expected);
  IoResult Finish(Durability durability);

  int folderFd = -1;
  std::string name;
  bool replaces = false;
  struct stat oldStatus {};
  std::optional<FileVersion> madeFrom;
  TemporaryFile temporary;
};

// Writes `data` into a new file in `folderFd` and renames it to `name` there. `old` is the
// status of the regular file now called `name`, whose attributes the new one takes over, or
// nullptr when there is none. With `expected`, the rename only happens while `name` is still
// that version of the file, checked just before; else the result is kChangedSinceRead.
IoResult WriteAndRename(int folderFd, const std::string& name, std::string_view data,
                        const struct stat* old, Durability durability,
                        const FileVersion* expected = nullptr);

// Whether the user may write the file `name` in `folderFd`. A rename would succeed on a
// read-only file in a writable folder; the user's "read-only" means "do not change it".
IoResult CheckWritable(int folderFd, const std::string& name);

// Starts the replacement of the existing file `name` in `folderFd`: a regular file the user
// may write, and with `expected`, still that version of it (no temporary file is made for a
// file already changed; Finish looks again at the end).
IoResult BeginReplacing(int folderFd, const std::string& name, const FileVersion* expected,
                        ReplacementAt& replacement);

// Gives the existing regular file `name` in `folderFd` the content `data`, durably, keeping
// its attributes; with `expected`, only while `name` is that version of the file.
IoResult ReplaceAt(int folderFd, const std::string& name, std::string_view data,
                   const FileVersion* expected = nullptr);

// Makes the renames in the folder durable; best effort, the content is already safe.
void SyncFolder(int folderFd);

}  // namespace tabrosa
