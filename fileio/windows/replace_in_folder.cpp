// Windows only.
#include "fileio/windows/replace_in_folder.h"

#include <windows.h>

#include "fileio/windows/open_files.h"
#include "fileio/windows/system_error.h"
#include "fileio/windows/system_paths.h"
#include "fileio/windows/unique_handle.h"

namespace tabrosa {

namespace {

// Whether the user may write `path`, asked by opening it for writing: this tells of the
// read-only attribute, the ACL and of another program that holds the file open without
// letting others write. A replacement would get past some of these; the user's "read-only"
// means "do not change it". With `expected`, a file that is gone, or no longer that version
// of the regular file read, is kChangedSinceRead, as on other systems.
IoResult CheckWritable(const std::wstring& path, const FileVersion* expected, DWORD& attributes) {
  const IoResult changed = IoResult::Failure(std::string(kChangedSinceRead));
  attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (expected != nullptr && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)) {
      return changed;
    }
    return SystemFailure(error);
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    return expected != nullptr ? changed : IoResult::Failure(std::string(kNotARegularFile));
  }
  if (attributes & FILE_ATTRIBUTE_READONLY) return SystemFailure(ERROR_ACCESS_DENIED);
  const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsOpen()) return LastSystemFailure();
  if (GetFileType(file.Get()) != FILE_TYPE_DISK) {
    return expected != nullptr ? changed : IoResult::Failure(std::string(kNotARegularFile));
  }
  FileVersion now;
  if (expected != nullptr && (!VersionOf(file.Get(), now) || now != *expected)) return changed;
  return IoResult::Success();
}

}  // namespace

IoResult FolderReplacement::Begin(const std::wstring& folder, const std::wstring& name,
                                  const FileVersion* expected) {
  target_ = JoinSystemPath(folder, name);
  expected_.reset();
  if (expected != nullptr) expected_ = *expected;
  DWORD attributes = 0;
  if (IoResult writable = CheckWritable(target_, expected, attributes); !writable.Ok()) {
    return writable;
  }
  return temporary_.Create(folder, name);
}

IoResult FolderReplacement::Write(std::string_view piece) {
  return temporary_.Write(piece);
}

IoResult FolderReplacement::Finish(Durability durability) {
  if (durability == Durability::EachFile) {
    if (IoResult flushed = temporary_.Flush(); !flushed.Ok()) return flushed;
  }
  // Asked again: the file may have changed, or been locked, while the pieces came.
  DWORD attributes = 0;
  if (IoResult writable = CheckWritable(target_, expected_ ? &*expected_ : nullptr, attributes);
      !writable.Ok()) {
    return writable;
  }
  // ReplaceFile keeps them too, but not on every file system, nor under Wine.
  if (IoResult kept = temporary_.TakeAttributes(attributes); !kept.Ok()) return kept;
  return temporary_.ReplaceExisting(target_);
}

IoResult ReplaceRegularFile(const std::wstring& folder, const std::wstring& name,
                            std::string_view data, const FileVersion* expected,
                            Durability durability) {
  FolderReplacement replacement;
  if (IoResult begun = replacement.Begin(folder, name, expected); !begun.Ok()) return begun;
  if (IoResult written = replacement.Write(data); !written.Ok()) return written;
  return replacement.Finish(durability);
}

IoResult WriteNewFile(const std::wstring& folder, const std::wstring& name, std::string_view data,
                      Durability durability) {
  TemporaryFile temporary;
  if (IoResult created = temporary.Create(folder, name); !created.Ok()) return created;
  const bool flush = durability == Durability::EachFile;
  if (IoResult written = temporary.Write(data); !written.Ok()) return written;
  if (flush) {
    if (IoResult flushed = temporary.Flush(); !flushed.Ok()) return flushed;
  }
  return temporary.MoveTo(JoinSystemPath(folder, name), flush);
}

}  // namespace tabrosa
