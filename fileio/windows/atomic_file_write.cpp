// Windows only.
#include "fileio/atomic_file_write.h"

#include <windows.h>

#include <algorithm>

#include "fileio/read_as_string.h"
#include "fileio/temporary_name.h"
#include "fileio/windows/open_files.h"
#include "fileio/windows/replace_in_folder.h"
#include "fileio/windows/system_error.h"
#include "fileio/windows/system_paths.h"
#include "fileio/windows/unique_handle.h"
#include "fileio/windows/utf16_names.h"

namespace tabrosa {

namespace {

// Holds the folder `path` open while the file in it is rewritten. Without sharing for
// deletion, no one can rename or remove the folder meanwhile, so its path still leads to it.
UniqueHandle HoldFolder(const std::wstring& path) {
  return UniqueHandle(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

}  // namespace

IoResult WriteFileContent(const std::string& path, std::string_view data) {
  const std::wstring systemPath = SystemPath(path);
  if (const UniqueHandle file = OpenToLookAt(systemPath); file.IsOpen()) {
    std::wstring final;
    if (GetFileType(file.Get()) != FILE_TYPE_DISK || !FinalPathOf(file.Get(), final)) {
      return IoResult::Failure(std::string(kNotARegularFile));
    }
    const SplitSystemPath split = SplitLastName(final);
    return ReplaceRegularFile(split.folder, split.name, data, nullptr, Durability::EachFile);
  }
  if (const DWORD error = GetLastError(); error != ERROR_FILE_NOT_FOUND) {
    return SystemFailure(error);
  }
  // A new file: its folder must be there.
  const SplitSystemPath split = SplitLastName(systemPath);
  const UniqueHandle folder = OpenToLookAt(split.folder);
  std::wstring folderPath;
  if (!folder.IsOpen() || !FinalPathOf(folder.Get(), folderPath)) return LastSystemFailure();
  return WriteNewFile(folderPath, split.name, data, Durability::EachFile);
}

FileRewrite::~FileRewrite() {
  if (folder_ != kNoSystemHandle) CloseHandle(AsHandle(folder_));
}

IoResult FileRewrite::Locate(const std::string& path) {
  if (folder_ != kNoSystemHandle) CloseHandle(AsHandle(folder_));
  folder_ = kNoSystemHandle;
  readVersion_.reset();
  links_ = 1;
  const UniqueHandle file = OpenToLookAt(SystemPath(path));
  if (!file.IsOpen()) return LastSystemFailure();
  std::wstring final;
  if (GetFileType(file.Get()) != FILE_TYPE_DISK || !FinalPathOf(file.Get(), final)) {
    // A device or a pipe: found, with no folder, for CheckRegularFile to refuse.
    name_ = path;
    return IoResult::Success();
  }
  const SplitSystemPath split = SplitLastName(final);
  UniqueHandle folder = HoldFolder(split.folder);
  if (!folder.IsOpen()) return LastSystemFailure();
  folder_ = reinterpret_cast<SystemHandle>(folder.Release());
  name_ = Utf8FromWide(split.name);
  return IoResult::Success();
}

std::vector<std::string> FileRewrite::LeftBehind() const {
  std::vector<std::string> left;
  std::wstring folder;
  if (folder_ == kNoSystemHandle || !FinalPathOf(AsHandle(folder_), folder)) return left;
  const std::wstring name = WideFromUtf8(name_);
  const std::wstring pattern = JoinSystemPath(folder, TemporaryNamePrefix<wchar_t>(name) + L"*");
  WIN32_FIND_DATAW entry{};
  const HANDLE find =
      FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return left;
  do {
    const std::wstring_view found = entry.cFileName;
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        !IsTemporaryNameFor<wchar_t>(found, name)) {
      continue;
    }
    // A rewrite under way holds its temporary file open for writing and shares no reading: it
    // answers this with a sharing violation. One left behind opens.
    const UniqueHandle opened(CreateFileW(JoinSystemPath(folder, found).c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (opened.IsOpen()) left.push_back(Utf8FromWide(found));
  } while (FindNextFileW(find, &entry));
  FindClose(find);
  std::sort(left.begin(), left.end());
  return left;
}

IoResult FileRewrite::CheckRegularFile() const {
  if (folder_ == kNoSystemHandle) return IoResult::Failure(std::string(kNotARegularFile));
  std::wstring folder;
  if (!FinalPathOf(AsHandle(folder_), folder)) return LastSystemFailure();
  const DWORD attributes = GetFileAttributesW(JoinSystemPath(folder, WideFromUtf8(name_)).c_str());
  // A file that cannot even be looked at is refused by reading it, with its own reason.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return IoResult::Failure(std::string(kNotARegularFile));
  }
  return IoResult::Success();
}

IoResult FileRewrite::Read(FileContent& content) {
  content.Clear();
  std::wstring folder;
  if (!FinalPathOf(AsHandle(folder_), folder)) return LastSystemFailure();
  FileVersion version;
  std::uint64_t links = 1;
  IoResult read =
      ReadRegularFile(JoinSystemPath(folder, WideFromUtf8(name_)), content, &version, &links);
  if (read.Ok()) {
    readVersion_ = version;
    links_ = links;
  }
  return read;
}

IoResult FileRewrite::Read(std::string& content) {
  content.clear();
  FileContent read;
  return AsString(Read(read), read, content);
}

// The file is left as it is when another program has written to it since Read: its volume,
// file index, size, time of last writing or change time differ.
IoResult FileRewrite::Replace(std::string_view data) const {
  std::wstring folder;
  if (!FinalPathOf(AsHandle(folder_), folder)) return LastSystemFailure();
  return ReplaceRegularFile(folder, WideFromUtf8(name_), data, ReadVersion(), Durability::EachFile);
}

// A replacement under way: the steps of Replace apart.
struct FileReplacement::Pending {
  FolderReplacement steps;
};

IoResult FileRewrite::BeginReplacement(FileReplacement& replacement) const {
  replacement.pending_.reset();
  if (folder_ == kNoSystemHandle) return IoResult::Failure(std::string(kNotARegularFile));
  std::wstring folder;
  if (!FinalPathOf(AsHandle(folder_), folder)) return LastSystemFailure();
  auto pending = std::make_unique<FileReplacement::Pending>();
  if (IoResult begun = pending->steps.Begin(folder, WideFromUtf8(name_), ReadVersion());
      !begun.Ok()) {
    return begun;
  }
  replacement.pending_.reset(pending.release());
  return IoResult::Success();
}

void FileReplacement::PendingDeleter::operator()(Pending* pending) const {
  delete pending;
}

IoResult FileReplacement::Write(std::string_view piece) {
  if (!pending_) return SystemFailure(ERROR_INVALID_HANDLE);
  return pending_->steps.Write(piece);
}

IoResult FileReplacement::Commit() {
  if (!pending_) return SystemFailure(ERROR_INVALID_HANDLE);
  const auto pending = std::move(pending_);
  return pending->steps.Finish(Durability::EachFile);
}

}  // namespace tabrosa
