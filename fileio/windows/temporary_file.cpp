// Windows only.
#include "fileio/windows/temporary_file.h"

#include <algorithm>
#include <random>

#include "fileio/temporary_name.h"
#include "fileio/windows/removal_on_interrupt.h"
#include "fileio/windows/system_error.h"
#include "fileio/windows/system_paths.h"

namespace tabrosa {

TemporaryFile::~TemporaryFile() {
  Remove();
}

IoResult TemporaryFile::Create(const std::wstring& folder, std::wstring_view forName) {
  Remove();
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring path = JoinSystemPath(folder, TemporaryNameFor(forName, random));
    // Created and registered for removal as one step: no Ctrl+C can come in between.
    const InterruptHeldOff heldOff;
    // Shared for deletion, so that the handler can remove it while it is still being written.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      folder_ = folder;
      file_.Reset(file);
      path_ = std::move(path);
      removalTicket_ = RegisterForRemoval(path_);
      return IoResult::Success();
    }
    if (const DWORD error = GetLastError(); error != ERROR_FILE_EXISTS) return SystemFailure(error);
  }
  return SystemFailure(ERROR_FILE_EXISTS);
}

IoResult TemporaryFile::Write(std::string_view data) {
  while (!data.empty()) {
    DWORD written = 0;
    const DWORD count = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1 << 30));
    if (!WriteFile(file_.Get(), data.data(), count, &written, nullptr)) return LastSystemFailure();
    data.remove_prefix(written);
  }
  return IoResult::Success();
}

IoResult TemporaryFile::Flush() {
  if (!FlushFileBuffers(file_.Get())) return LastSystemFailure();
  return IoResult::Success();
}

IoResult TemporaryFile::TakeAttributes(DWORD attributes) {
  // Only these can be set; compression and encryption come from the folder.
  const DWORD settable = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                       FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
  FILE_BASIC_INFO basic{};  // times left at zero stay as they are
  basic.FileAttributes = settable == 0 ? FILE_ATTRIBUTE_NORMAL : settable;
  if (!SetFileInformationByHandle(file_.Get(), FileBasicInfo, &basic, sizeof basic)) {
    return LastSystemFailure();
  }
  return IoResult::Success();
}

IoResult TemporaryFile::ReplaceExisting(const std::wstring& target) {
  file_.Reset();
  // With a backup name, a failure leaves both files under their own names, or the old one
  // under the backup name, whence it is moved back. Without one, a failed rename would leave
  // the old file gone.
  std::random_device random;
  std::wstring backup = path_;
  for (const char c : kBackupTag) backup += wchar_t(c);
  backup += RandomNameEnding<wchar_t>(random);
  const InterruptHeldOff heldOff;
  if (ReplaceFileW(target.c_str(), path_.c_str(), backup.c_str(), 0, nullptr, nullptr)) {
    DeleteFileW(backup.c_str());
    ForgetRemoval(removalTicket_);
    removalTicket_ = -1;
    path_.clear();
    return IoResult::Success();
  }
  const DWORD error = GetLastError();
  if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
    MoveFileExW(backup.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  }
  return SystemFailure(error);
}

IoResult TemporaryFile::MoveTo(const std::wstring& target, bool writeThrough) {
  file_.Reset();
  const InterruptHeldOff heldOff;
  const DWORD flags = MOVEFILE_REPLACE_EXISTING | (writeThrough ? MOVEFILE_WRITE_THROUGH : 0);
  if (!MoveFileExW(path_.c_str(), target.c_str(), flags)) return LastSystemFailure();
  ForgetRemoval(removalTicket_);
  removalTicket_ = -1;
  path_.clear();
  return IoResult::Success();
}

void TemporaryFile::Remove() {
  file_.Reset();
  if (path_.empty()) return;
  const InterruptHeldOff heldOff;
  DeleteFileW(path_.c_str());
  ForgetRemoval(removalTicket_);
  removalTicket_ = -1;
  path_.clear();
}

}  // namespace tabrosa
