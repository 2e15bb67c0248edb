// Windows only.
#include "tests/support/windows_files.h"

#include <windows.h>
#include <winioctl.h>

#include <cstring>
#include <string>
#include <vector>

namespace tabrosa::cli::testing {

namespace fs = std::filesystem;

namespace {

// The mount-point form of REPARSE_DATA_BUFFER, which the SDK headers of MinGW leave to the
// driver kit.
struct MountPointReparseBuffer {
  DWORD tag;
  WORD dataLength;
  WORD reserved;
  WORD substituteNameOffset;
  WORD substituteNameLength;
  WORD printNameOffset;
  WORD printNameLength;
  wchar_t pathBuffer[1];
};

bool MakeJunction(const fs::path& target, const fs::path& link) {
  if (!CreateDirectoryW(link.c_str(), nullptr)) return false;
  const HANDLE folder =
      CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (folder == INVALID_HANDLE_VALUE) return false;
  const std::wstring substitute = L"\\??\\" + fs::absolute(target).wstring();
  const std::size_t nameBytes = substitute.size() * sizeof(wchar_t);
  // The substitute name, its terminating zero, and an empty print name with its zero.
  std::vector<char> buffer(offsetof(MountPointReparseBuffer, pathBuffer) + nameBytes + 4);
  auto* reparse = reinterpret_cast<MountPointReparseBuffer*>(buffer.data());
  reparse->tag = IO_REPARSE_TAG_MOUNT_POINT;
  reparse->dataLength = static_cast<WORD>(buffer.size() - 8);
  reparse->substituteNameLength = static_cast<WORD>(nameBytes);
  reparse->printNameOffset = static_cast<WORD>(nameBytes + 2);
  std::memcpy(reparse->pathBuffer, substitute.c_str(), nameBytes);
  DWORD returned = 0;
  const bool made =
      DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, buffer.data(),
                      static_cast<DWORD>(buffer.size()), nullptr, 0, &returned, nullptr);
  CloseHandle(folder);
  if (!made) RemoveDirectoryW(link.c_str());
  return made;
}

// Under Wine: a program of the host, which Wine starts as it starts any program. It never
// signals the end of one, so the caller watches for what the program does.
bool RunHostProgram(const wchar_t* program, std::wstring commandLine) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return true;
}

// The host's name for `path`, under Wine.
std::wstring HostPath(const fs::path& path) {
  using UnixName = char*(__cdecl*)(const wchar_t*);
  // Through void*, as GetProcAddress's answer must be cast to the function's own type.
  const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
  if (unixName == nullptr) return {};
  char* name = unixName(fs::absolute(path).c_str());
  std::wstring wide;
  for (const char* c = name; c != nullptr && *c != '\0'; ++c) wide += static_cast<wchar_t>(*c);
  HeapFree(GetProcessHeap(), 0, name);
  return wide;
}

// Waits up to ten seconds for `path` to be there, or gone; answers whether it came to be so.
bool AwaitEntry(const fs::path& path, bool there) {
  for (int wait = 0; wait < 500; ++wait) {
    if ((GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) == there) return true;
    Sleep(20);
  }
  return false;
}

bool MakeHostLink(const fs::path& target, const fs::path& link) {
  return RunHostProgram(L"Z:\\bin\\ln",
                        L"ln -s \"" + HostPath(target) + L"\" \"" + HostPath(link) + L"\"") &&
         AwaitEntry(link, true) &&
         (GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
}

}  // namespace

bool AddFileAttribute(const fs::path& file, FileAttribute attribute) {
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  const DWORD added =
      attribute == FileAttribute::kReadOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_HIDDEN;
  return SetFileAttributesW(file.c_str(), attributes | added);
}

LockedFile::LockedFile(const fs::path& file)
    : handle_(CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr)) {}

LockedFile::~LockedFile() {
  if (IsLocked()) CloseHandle(handle_);
}

bool LockedFile::IsLocked() const {
  return handle_ != INVALID_HANDLE_VALUE;
}

FolderLink::FolderLink(const fs::path& target, const fs::path& link) : link_(link) {
  made_ = RunningUnderWine() ? MakeHostLink(target, link) : MakeJunction(target, link);
}

FolderLink::~FolderLink() {
  if (!made_) return;
  if (!RunningUnderWine()) {
    RemoveDirectoryW(link_.c_str());  // a junction goes, not what it leads to
  } else if (RunHostProgram(L"Z:\\bin\\rm", L"rm \"" + HostPath(link_) + L"\"")) {
    AwaitEntry(link_, false);
  }
}

namespace {

BOOL WINAPI IgnoreInThisProcess(DWORD) {
  return TRUE;
}

HANDLE OpenConsole() {
  return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

}  // namespace

bool HasConsole() {
  return GetConsoleWindow() != nullptr || GetConsoleOutputCP() != 0;
}

void SendCtrlBreak() {
  // The event goes to every program of the console, this one too.
  SetConsoleCtrlHandler(IgnoreInThisProcess, TRUE);
  GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, 0);
  Sleep(100);  // the handlers run on threads of their own
  SetConsoleCtrlHandler(IgnoreInThisProcess, FALSE);
}

bool ClearConsole() {
  const HANDLE console = OpenConsole();
  if (console == INVALID_HANDLE_VALUE) return false;
  CONSOLE_SCREEN_BUFFER_INFO screen{};
  DWORD written = 0;
  const bool cleared =
      GetConsoleScreenBufferInfo(console, &screen) &&
      FillConsoleOutputCharacterW(
          console, L' ', static_cast<DWORD>(screen.dwSize.X) * screen.dwSize.Y, {0, 0}, &written) &&
      SetConsoleCursorPosition(console, {0, 0});
  CloseHandle(console);
  return cleared;
}

std::string ConsoleFirstLine() {
  const HANDLE console = OpenConsole();
  CONSOLE_SCREEN_BUFFER_INFO screen{};
  std::wstring line;
  if (console != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(console, &screen)) {
    line.resize(static_cast<std::size_t>(screen.dwSize.X));
    DWORD read = 0;
    ReadConsoleOutputCharacterW(console, line.data(), screen.dwSize.X, {0, 0}, &read);
    line.resize(read);
  }
  if (console != INVALID_HANDLE_VALUE) CloseHandle(console);
  const std::u8string utf8 = fs::path(line).u8string();
  return std::string(utf8.begin(), utf8.end());
}

bool RunningUnderWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll"), "wine_get_version") != nullptr;
}

}  // namespace tabrosa::cli::testing
