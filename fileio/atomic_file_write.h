// Writing a file so that it is never seen half-written: the new content goes into a temporary
// file in the target's folder, is flushed to disk and then renamed to the target's name.
// Folders are reached one name at a time, so that folders deeper than PATH_MAX are written
// like any other.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fileio/file_content.h"
#include "fileio/file_identity.h"
#include "fileio/file_io.h"
#include "fileio/file_status.h"
#include "fileio/system_handle.h"

namespace tabrosa {

// Makes the file at `path` hold `data`: links are followed to the file they lead to; an
// existing file is replaced as FileRewrite::Replace does; a missing one is created (with the
// usual permission bits) through a temporary file in its folder, so that it never shows
// half-written either.
IoResult WriteFileContent(const std::string& path, std::string_view data);

// New content for a file, written a piece at a time into a temporary file beside it, which
// takes the file's place only when Commit succeeds: a content of any size needs no more
// memory than one piece. Until then the file keeps its content, and the temporary file never
// outlives this object, nor the program when a signal ends it.
class FileReplacement {
 public:
  FileReplacement();
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Whether FileRewrite::BeginReplacement started it, and it is not yet committed.
  bool Started() const;
  IoResult Write(std::string_view piece);
  // Puts the new content in the file's place as FileRewrite::Replace does, with the same
  // check that the file is still the one read (else kChangedSinceRead); what could not be
  // kept is named in the result's Lost(). Once called, the replacement is over either way.
  IoResult Commit();

  // What the system's code keeps of a replacement under way. Only that code knows what it
  // holds, so it also defines how one is deleted.
  struct Pending;
  struct PendingDeleter {
    void operator()(Pending* pending) const;
  };

 private:
  friend class FileRewrite;
  std::unique_ptr<Pending, PendingDeleter> pending_;
};

// One file read whole and then given new content, as `-i` rewrites a file.
class FileRewrite {
 public:
  FileRewrite() = default;
  ~FileRewrite();
  FileRewrite(const FileRewrite&) = delete;
  FileRewrite& operator=(const FileRewrite&) = delete;

  // Finds the file that `path` names, links followed to the end. Fails as opening the path
  // would, and with "No such file or directory" when nothing has that name.
  IoResult Locate(const std::string& path);
  // Refuses, with kNotARegularFile, anything but a regular file, before it is opened: a pipe
  // would block the read, a device might never end it, and neither could be replaced.
  IoResult CheckRegularFile() const;
  // The file's content; a regular file only.
  IoResult Read(std::string& content);
  IoResult Read(FileContent& content);
  // The names of the files in the file's folder that a rewrite of it left when it was ended by
  // force, before it could remove them: its temporary file (".u.pas.tabrosa-Ab12Cd", the new
  // text unfinished, the file as it was) or the old file's content, kept for a moment while
  // the new one took its place (".u.pas.tabrosa-Ab12Cd-old-Ef34Gh", the file holding the new
  // text), in bytewise order. Only files no program holds open, as a rewrite under way holds
  // its temporary file, are named; none is ever removed. On Windows, where TerminateProcess
  // (Task Manager's "End task", taskkill /F) ends a program without a word; elsewhere the
  // signals that end a program remove them, a live temporary file of another run could not be
  // told from one left behind, and the answer is empty.
  std::vector<std::string> LeftBehind() const;
  // How many names the file had when it was read. Replace gives the new content to the name
  // it was found by; any other name (a hard link) keeps the old file.
  std::uint64_t Links() const { return links_; }
  // Gives the file the content `data`. The new file keeps the old one's permission bits,
  // extended attributes and ACLs, and where the system allows its owner and group; what
  // could not be kept is named in the result's Lost().
  //
  // A file that the user may not write (no write permission, a read-only folder), and
  // anything that is not a regular file, is left as it was, as is every file when anything
  // fails; the temporary file never outlives the call, nor the program when a signal ends it.
  // After Read, the name must still lead to the file that was read, as it was then (checked
  // just before the new file takes its place): a file that another program wrote to,
  // replaced or removed meanwhile is left as that program left it, and the result's reason is
  // kChangedSinceRead.
  IoResult Replace(std::string_view data) const;
  // The same, the content written in pieces through `replacement`: the checks are made and the
  // temporary file is created here, the rest is done by its Write and Commit, which makes the
  // same last check as Replace. This object must outlive the replacement.
  IoResult BeginReplacement(FileReplacement& replacement) const;

 private:
  const FileVersion* ReadVersion() const { return readVersion_ ? &*readVersion_ : nullptr; }

  SystemHandle folder_ = kNoSystemHandle;  // the folder that holds the file
  std::string name_;
  // The file as Read saw it, so that Replace can tell whether another program has written
  // to it since.
  std::optional<FileVersion> readVersion_;
  std::uint64_t links_ = 1;
};

}  // namespace tabrosa
