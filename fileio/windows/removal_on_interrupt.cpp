// Windows only.
#include "fileio/windows/removal_on_interrupt.h"

#include <windows.h>

#include <map>
#include <mutex>

#include "fileio/temporary_file_removal.h"

namespace tabrosa {

namespace {

// Steps hold this shared; the handler takes it whole and never gives it back.
SRWLOCK steps = SRWLOCK_INIT;

std::mutex filesLock;
std::map<int, std::wstring> files;
int nextTicket = 0;

// The system runs this on a thread of its own.
BOOL WINAPI RemoveRegistered(DWORD) {
  AcquireSRWLockExclusive(&steps);
  {
    const std::lock_guard<std::mutex> lock(filesLock);
    // A file still open for writing goes once its handle is closed, when the program ends.
    for (const auto& [ticket, path] : files) DeleteFileW(path.c_str());
  }
  // Not handled: the next handler, in the end the system's, ends the program.
  return FALSE;
}

std::once_flag installed;

void InstallHandler() {
  SetConsoleCtrlHandler(RemoveRegistered, TRUE);
}

}  // namespace

void PrepareTemporaryFileRemoval() {
  std::call_once(installed, InstallHandler);
}

InterruptHeldOff::InterruptHeldOff() {
  AcquireSRWLockShared(&steps);
}

InterruptHeldOff::~InterruptHeldOff() {
  ReleaseSRWLockShared(&steps);
}

int RegisterForRemoval(std::wstring path) {
  PrepareTemporaryFileRemoval();
  const std::lock_guard<std::mutex> lock(filesLock);
  const int ticket = nextTicket++;
  files.emplace(ticket, std::move(path));
  return ticket;
}

void ForgetRemoval(int ticket) {
  if (ticket < 0) return;
  const std::lock_guard<std::mutex> lock(filesLock);
  files.erase(ticket);
}

}  // namespace tabrosa
