// Windows only.
#include "fileio/folder_listing.h"

#include <windows.h>

#include <memory>

#include "fileio/file_status.h"
#include "fileio/join_path.h"
#include "fileio/windows/open_files.h"
#include "fileio/windows/system_error.h"
#include "fileio/windows/system_paths.h"
#include "fileio/windows/unique_handle.h"
#include "fileio/windows/utf16_names.h"

namespace tabrosa {

namespace {

// Symbolic links and junctions lead elsewhere, as links do on other systems. Other reparse
// points (files kept in the cloud, deduplicated files) are files and folders of this folder.
// A listing that names no kind of reparse point (Wine's, for the host's symbolic links)
// is taken to show a link.
bool LeadsElsewhere(const WIN32_FIND_DATAW& entry) {
  if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
  const DWORD tag = entry.dwReserved0;
  return tag == IO_REPARSE_TAG_SYMLINK || tag == IO_REPARSE_TAG_MOUNT_POINT || tag == 0;
}

EntryKind KindOfEntry(const WIN32_FIND_DATAW& entry) {
  if (LeadsElsewhere(entry)) return EntryKind::kLink;
  if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return EntryKind::kFolder;
  if (entry.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) return EntryKind::kOther;
  return EntryKind::kFile;
}

struct CloseFind {
  void operator()(HANDLE find) const { FindClose(find); }
};

}  // namespace

// Windows lists a folder by its path, of any length in its long-path form; the handle keeps
// the path and checks, as it opens a folder, that the path leads to one.
FolderHandle::~FolderHandle() = default;
FolderHandle::FolderHandle(FolderHandle&& other) noexcept = default;
FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept = default;

IoResult FolderHandle::Open(const std::string& path) {
  path_.clear();
  const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return SystemFailure(GetLastError());
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return SystemFailure(ERROR_DIRECTORY);
  path_ = path;
  return IoResult::Success();
}

IoResult FolderHandle::OpenIn(const FolderHandle& parent, const std::string& name,
                              bool followLink) {
  const std::string path = JoinPath(parent.path_, name);
  if (!followLink) {
    WIN32_FIND_DATAW entry{};
    const HANDLE find = FindFirstFileExW(SystemPath(path).c_str(), FindExInfoBasic, &entry,
                                         FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) return SystemFailure(GetLastError());
    FindClose(find);
    // A link is not entered unless asked to, as on other systems.
    if (LeadsElsewhere(entry)) return SystemFailure(ERROR_CANT_ACCESS_FILE);
  }
  return Open(path);
}

IoResult FolderHandle::List(std::vector<FolderEntry>& entries) const {
  return ListFolder(path_, entries);
}

EntryKind FolderHandle::KindBehindLink(const std::string& name) const {
  return tabrosa::KindBehindLink(JoinPath(path_, name));
}

std::optional<FileId> FolderHandle::Id() const {
  if (path_.empty()) return std::nullopt;
  return IdOfFile(path_);
}

IoResult ListFolder(const std::string& path, std::vector<FolderEntry>& entries) {
  entries.clear();
  const std::wstring folder = SystemPath(path);
  const std::wstring pattern = JoinSystemPath(folder, L"*");
  WIN32_FIND_DATAW entry{};
  // The basic information leaves out the short 8.3 names, which are never shown; the large
  // fetch asks for many entries in each call.
  const HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry,
                                       FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // Only a drive's root can be without "." and "..": an empty folder, not a failure.
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (error == ERROR_FILE_NOT_FOUND && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      return IoResult::Success();
    }
    return SystemFailure(error);
  }
  const std::unique_ptr<void, CloseFind> closer(find);
  do {
    const std::wstring_view wide = entry.cFileName;
    if (wide == L"." || wide == L"..") continue;
    std::string name = Utf8FromWide(wide);
    const bool hidden = name.starts_with('.') || (entry.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN);
    entries.push_back({std::move(name), KindOfEntry(entry), hidden});
  } while (FindNextFileW(find, &entry));
  if (const DWORD error = GetLastError(); error != ERROR_NO_MORE_FILES) {
    entries.clear();
    return SystemFailure(error);
  }
  return IoResult::Success();
}

EntryKind KindBehindLink(const std::string& path) {
  const UniqueHandle target = OpenToLookAt(SystemPath(path));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!target.IsOpen() || !GetFileInformationByHandle(target.Get(), &info)) {
    return EntryKind::kOther;
  }
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return EntryKind::kFolder;
  return GetFileType(target.Get()) == FILE_TYPE_DISK ? EntryKind::kFile : EntryKind::kOther;
}

}  // namespace tabrosa
