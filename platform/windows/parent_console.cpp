// Windows only.
#include "platform/parent_console.h"

#include <windows.h>

#include <cstdio>

namespace tabrosa {

namespace {

bool Given(DWORD stream) {
  const HANDLE handle = GetStdHandle(stream);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void UseParentConsole() {
  // Both answers are taken before AttachConsole, which may change the process's standard handles.
  const bool output = Given(STD_OUTPUT_HANDLE);
  const bool error = Given(STD_ERROR_HANDLE);
  // AttachConsole fails when the parent has no console or this process already has one; the
  // streams then stay as they are.
  if ((output && error) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  // A redirected stream stays where it goes.
  if (!output) (void)std::freopen("CONOUT$", "w", stdout);
  if (!error) (void)std::freopen("CONOUT$", "w", stderr);
}

}  // namespace tabrosa
