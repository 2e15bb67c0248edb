// Windows only.
#include "fileio/output_folder.h"

#include <windows.h>

#include <cerrno>

#include "fileio/windows/open_files.h"
#include "fileio/windows/replace_in_folder.h"
#include "fileio/windows/system_error.h"
#include "fileio/windows/system_paths.h"
#include "fileio/windows/unique_handle.h"
#include "fileio/windows/utf16_names.h"

namespace tabrosa {

namespace {

void Close(SystemHandle& folder) {
  if (folder != kNoSystemHandle) CloseHandle(AsHandle(folder));
  folder = kNoSystemHandle;
}

// Opens the folder `path` and holds it: without sharing for deletion, no one can rename or
// remove it while it is open, so its path keeps leading to it. `ownEntry` opens a link or
// junction of that name itself instead of what it leads to.
HANDLE OpenFolder(const std::wstring& path, bool ownEntry) {
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (ownEntry ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  return CreateFileW(path.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, flags, nullptr);
}

bool IsFolder(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info) {
  return GetFileInformationByHandle(handle, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A bare name: anything else could lead out of the folder, or into a file's alternate stream.
bool IsBareName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\:") == std::string::npos;
}

}  // namespace

SourceFolder::~SourceFolder() {
  Close(folder_);
}

IoResult SourceFolder::Open(const std::string& path) {
  Close(folder_);
  UniqueHandle folder(OpenFolder(SystemPath(path), false));
  if (!folder.IsOpen()) return LastSystemFailure();
  BY_HANDLE_FILE_INFORMATION info{};
  if (!IsFolder(folder.Get(), info)) return SystemFailure(ERROR_DIRECTORY);
  folder_ = reinterpret_cast<SystemHandle>(folder.Release());
  return IoResult::Success();
}

IoResult SourceFolder::ReadRegularFile(const std::string& name, std::string& content) const {
  content.clear();
  std::wstring folder;
  if (!IsOpen()) return SystemFailure(ERROR_INVALID_HANDLE);
  if (!FinalPathOf(AsHandle(folder_), folder)) return LastSystemFailure();
  return tabrosa::ReadRegularFile(JoinSystemPath(folder, WideFromUtf8(name)), content);
}

OutputFolder::~OutputFolder() {
  Close(folder_);
}

OutputFolderState OutputFolder::MakeIn(const SourceFolder& parent, const std::string& name,
                                       IoResult& why) {
  why = IoResult::Success();
  Close(folder_);
  std::wstring parentPath;
  if (!parent.IsOpen() || !FinalPathOf(AsHandle(parent.folder_), parentPath)) {
    why = LastSystemFailure();
    return OutputFolderState::kNotOpened;
  }
  const std::wstring path = JoinSystemPath(parentPath, WideFromUtf8(name));
  const DWORD created = CreateDirectoryW(path.c_str(), nullptr) ? 0 : GetLastError();

  // Junctions and symbolic links to folders are both reparse points.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    return OutputFolderState::kLink;
  }
  UniqueHandle folder(OpenFolder(path, true));
  if (!folder.IsOpen()) {
    // The folder's own creation says best why it is not there.
    if (created != 0 && created != ERROR_ALREADY_EXISTS) {
      why = SystemFailure(created);
      return OutputFolderState::kNotCreated;
    }
    why = LastSystemFailure();
    return OutputFolderState::kNotOpened;
  }
  BY_HANDLE_FILE_INFORMATION mine{};
  if (!IsFolder(folder.Get(), mine)) {
    why = SystemFailure(ERROR_DIRECTORY);
    return OutputFolderState::kNotOpened;
  }
  // Made a link between the look and the opening.
  if (mine.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return OutputFolderState::kLink;
  folder_ = reinterpret_cast<SystemHandle>(folder.Release());
  BY_HANDLE_FILE_INFORMATION other{};
  if (GetFileInformationByHandle(AsHandle(parent.folder_), &other) &&
      mine.dwVolumeSerialNumber == other.dwVolumeSerialNumber &&
      mine.nFileIndexHigh == other.nFileIndexHigh && mine.nFileIndexLow == other.nFileIndexLow) {
    return OutputFolderState::kParentItself;
  }
  return OutputFolderState::kOpen;
}

IoResult OutputFolder::WriteFile(const std::string& name, std::string_view data) const {
  if (!IsOpen()) return SystemFailure(ERROR_INVALID_HANDLE);
  if (!IsBareName(name)) return IoResult::Failure("Invalid file name");
  std::wstring folder;
  if (!FinalPathOf(AsHandle(folder_), folder)) return LastSystemFailure();
  const std::wstring wideName = WideFromUtf8(name);
  const DWORD attributes = GetFileAttributesW(JoinSystemPath(folder, wideName).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (const DWORD error = GetLastError(); error != ERROR_FILE_NOT_FOUND) {
      return SystemFailure(error);
    }
  } else if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    // A link of that name is replaced by the file, never written through.
  } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    return IoResult::FromErrno(EISDIR);
  } else {
    return ReplaceRegularFile(folder, wideName, data, nullptr, Durability::Later);
  }
  return WriteNewFile(folder, wideName, data, Durability::Later);
}

void OutputFolder::Sync() const {
  // Windows flushes only a whole volume at once, and only for administrators; each file was
  // handed to the system whole, which writes it out within seconds.
}

}  // namespace tabrosa
