// The entries of one folder as the system lists them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fileio/file_identity.h"
#include "fileio/file_io.h"

namespace tabrosa {

enum class EntryKind {
  kFile,  // a regular file
  kFolder,
  kLink,   // a symbolic link, whatever it leads to
  kOther,  // a device, a named pipe, a socket; or, behind a link, nothing at all
};

struct FolderEntry {
  std::string name;  // a bare name
  EntryKind kind = EntryKind::kOther;
  // Left out of ordinary listings: a name starting with "."; on Windows also a file or
  // folder with the hidden attribute.
  bool hidden = false;
};

// A folder held open: its entries, and the folders in it, are found from it by their bare
// names, so that a walk goes as deep as folders go, whatever the length of their paths, and
// never leaves a folder it entered even if a path to it meanwhile leads elsewhere.
class FolderHandle {
 public:
  FolderHandle() = default;
  ~FolderHandle();
  FolderHandle(FolderHandle&& other) noexcept;
  FolderHandle& operator=(FolderHandle&& other) noexcept;
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;

  // Opens the folder `path` leads to, a path of any length, links followed.
  IoResult Open(const std::string& path);
  // Opens the folder `name` (a bare name) in `parent`. A symbolic link of that name is
  // followed only with `followLink`; else opening it fails.
  IoResult OpenIn(const FolderHandle& parent, const std::string& name, bool followLink);

  // The entries ("." and ".." left out) in the order the system lists them. Fails, with the
  // system's reason, when the folder cannot be read; then `entries` is empty.
  IoResult List(std::vector<FolderEntry>& entries) const;
  // What the link `name` in this folder leads to, links followed to the end: kOther when it
  // leads nowhere.
  EntryKind KindBehindLink(const std::string& name) const;
  // The folder as the system knows it; nothing when it is not open.
  std::optional<FileId> Id() const;

 private:
  int fd_ = -1;  // where folders are held open by descriptor (POSIX)
  // Where folders are listed by path (Windows, whose long-path form takes any length): the
  // folder's path.
  std::string path_;
};

// The entries of the folder `path`, of any length, as FolderHandle::List gives them.
IoResult ListFolder(const std::string& path, std::vector<FolderEntry>& entries);

// What the link `path` leads to, links followed to the end: kOther when it leads nowhere.
EntryKind KindBehindLink(const std::string& path);

}  // namespace tabrosa
