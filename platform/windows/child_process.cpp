// Windows only.
#include "platform/child_process.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <thread>

#include "fileio/windows/system_error.h"
#include "fileio/windows/unique_handle.h"
#include "fileio/windows/utf16_names.h"
#include "platform/windows/command_line_quoting.h"
#include "platform/windows/program_search.h"

namespace tabrosa {

namespace {

// A pipe whose parent end stays with this process; only the child's end is inherited.
struct Pipe {
  UniqueHandle read;
  UniqueHandle write;

  // `childReads`: the child gets the reading end (its standard input).
  bool Open(bool childReads) {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherited, 0)) return false;
    read.Reset(readEnd);
    write.Reset(writeEnd);
    return SetHandleInformation(childReads ? write.Get() : read.Get(), HANDLE_FLAG_INHERIT, 0);
  }
};

void ReadToEnd(HANDLE from, std::string& into) {
  std::array<char, 64 * 1024> buffer;
  DWORD got = 0;
  while (ReadFile(from, buffer.data(), buffer.size(), &got, nullptr) && got > 0) {
    into.append(buffer.data(), got);
  }
}

void WriteAndClose(UniqueHandle& to, std::string_view input) {
  while (!input.empty()) {
    DWORD written = 0;
    const DWORD count = static_cast<DWORD>(std::min<std::size_t>(input.size(), 1 << 20));
    // A child that stops reading early closes the pipe: the rest is of no use to it.
    if (!WriteFile(to.Get(), input.data(), count, &written, nullptr)) break;
    input.remove_prefix(written);
  }
  to.Reset();
}

// This process's environment block without the variables named in `removed`, in any letter
// case; empty when nothing is removed, for the child to inherit the block as it is.
std::wstring ChildEnvironment(const std::vector<std::string>& removed) {
  if (removed.empty()) return {};
  std::vector<std::wstring> names;
  for (const std::string& name : removed) names.push_back(WideFromUtf8(name));
  const auto isRemoved = [&](std::wstring_view name) {
    return std::any_of(names.begin(), names.end(), [&](const std::wstring& other) {
      return CompareStringOrdinal(name.data(), static_cast<int>(name.size()), other.data(),
                                  static_cast<int>(other.size()), TRUE) == CSTR_EQUAL;
    });
  };
  wchar_t* const block = GetEnvironmentStringsW();
  std::wstring kept;
  for (const wchar_t* entry = block; entry != nullptr && *entry != L'\0';
       entry += std::wstring_view(entry).size() + 1) {
    const std::wstring_view variable(entry);
    // Names of the current folders of drives ("=C:") begin with '='.
    if (isRemoved(variable.substr(0, variable.find(L'=', 1)))) continue;
    kept.append(variable);
    kept.push_back(L'\0');
  }
  if (block != nullptr) FreeEnvironmentStringsW(block);
  // The block ends with an empty entry; an empty block is two NULs, the string's own the second.
  kept.push_back(L'\0');
  return kept;
}

// Starts `commandLine` with the three pipe ends as its standard streams, and only those
// handles inherited, so that no other child started meanwhile keeps a pipe open; with
// `environment`, unless empty, as its environment block.
IoResult Start(const std::wstring& program, std::wstring commandLine, std::array<HANDLE, 3> streams,
               std::wstring& environment, PROCESS_INFORMATION& process) {
  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::string listMemory(size, '\0');
  auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(listMemory.data());
  if (!InitializeProcThreadAttributeList(list, 1, 0, &size)) return LastSystemFailure();
  IoResult started = IoResult::Success();
  if (!UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, streams.data(),
                                 sizeof(HANDLE) * streams.size(), nullptr, nullptr)) {
    started = LastSystemFailure();
  } else {
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = streams[0];
    startup.StartupInfo.hStdOutput = streams[1];
    startup.StartupInfo.hStdError = streams[2];
    startup.lpAttributeList = list;
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                        EXTENDED_STARTUPINFO_PRESENT | CREATE_UNICODE_ENVIRONMENT,
                        environment.empty() ? nullptr : environment.data(), nullptr,
                        &startup.StartupInfo, &process)) {
      started = LastSystemFailure();
    }
  }
  DeleteProcThreadAttributeList(list);
  return started;
}

}  // namespace

ChildResult RunChild(const std::vector<std::string>& args, std::string_view input,
                     const std::vector<std::string>& removed) {
  ChildResult result;
  std::vector<std::wstring> wideArgs;
  for (const std::string& arg : args) wideArgs.push_back(WideFromUtf8(arg));
  const std::optional<std::wstring> program = FindProgram(wideArgs.at(0));
  if (!program) {
    result.started = SystemFailure(ERROR_FILE_NOT_FOUND);
    return result;
  }
  Pipe in, out, err;
  if (!in.Open(true) || !out.Open(false) || !err.Open(false)) {
    result.started = LastSystemFailure();
    return result;
  }
  std::wstring environment = ChildEnvironment(removed);
  PROCESS_INFORMATION process{};
  result.started = Start(*program, WindowsCommandLine(wideArgs),
                         {in.read.Get(), out.write.Get(), err.write.Get()}, environment, process);
  in.read.Reset();
  out.write.Reset();
  err.write.Reset();
  if (!result.started.Ok()) return result;
  const UniqueHandle child(process.hProcess);
  CloseHandle(process.hThread);

  // All three at once, so that neither side waits for the other with a full pipe.
  std::thread writer([&] { WriteAndClose(in.write, input); });
  std::thread errors([&] { ReadToEnd(err.read.Get(), result.err); });
  ReadToEnd(out.read.Get(), result.out);
  writer.join();
  errors.join();

  WaitForSingleObject(child.Get(), INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(child.Get(), &code);
  // A crash ends a program with an NTSTATUS error code, not an exit code of its own.
  result.exitCode = code >= 0xC0000000u ? -1 : static_cast<int>(code);
  return result;
}

}  // namespace tabrosa
