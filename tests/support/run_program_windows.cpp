// Windows only: the built programs run as a user runs them from a console, their standard
// streams through files.
#include <windows.h>

#include <stdexcept>

#include "platform/windows/command_line_quoting.h"
#include "tests/support/run_program.h"

namespace tabrosa::cli::testing {

namespace {

std::wstring Wide(const std::string& text) {
  const std::filesystem::path path(std::u8string(text.begin(), text.end()));
  return path.wstring();
}

// A handle the program inherits as one of its standard streams.
HANDLE OpenForChild(const std::string& file, bool write) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const HANDLE handle =
      CreateFileW(Wide(file).c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherited,
                  write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + file);
  return handle;
}

// This process's environment with `added` ("NAME=value") after it, as CreateProcess takes it.
std::wstring Environment(const std::vector<std::string>& added) {
  std::wstring block;
  wchar_t* own = GetEnvironmentStringsW();
  for (const wchar_t* variable = own; *variable != L'\0'; variable += wcslen(variable) + 1) {
    block += variable;
    block += L'\0';
  }
  FreeEnvironmentStringsW(own);
  for (const std::string& variable : added) {
    block += Wide(variable);
    block += L'\0';
  }
  block += L'\0';
  return block;
}

}  // namespace

RunningProgram::RunningProgram(const ProgramRun& run) {
  const std::string inFile = streams_.File("stdin");
  WriteBytes(inFile, run.standardInput);
  std::vector<std::wstring> args = {
      Wide(run.program.empty() ? TABROSA_FORMAT_BINARY : run.program)};
  for (const std::string& arg : run.args) args.push_back(Wide(arg));
  std::wstring commandLine = WindowsCommandLine(args);
  std::wstring environment = Environment(run.environment);

  const HANDLE in = OpenForChild(inFile, false);
  if (run.outputToConsole) WriteBytes(streams_.File("stdout"), "");  // for Wait to read
  SECURITY_ATTRIBUTES inheritedConsole{sizeof inheritedConsole, nullptr, TRUE};
  const HANDLE out = run.outputToConsole ? CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                                       FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                       &inheritedConsole, OPEN_EXISTING, 0, nullptr)
                                         : OpenForChild(streams_.File("stdout"), true);
  errorIntoOutput_ = run.errorIntoOutput;
  const HANDLE err = errorIntoOutput_ ? out : OpenForChild(streams_.File("stderr"), true);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  const std::wstring folder = Wide(run.workingDirectory);
  // A program named without a folder is looked up on PATH, as a console looks it up.
  const bool started = CreateProcessW(
      nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
      environment.data(), folder.empty() ? nullptr : folder.c_str(), &startup, &process);
  CloseHandle(in);
  CloseHandle(out);
  if (err != out) CloseHandle(err);
  if (!started) throw std::runtime_error("cannot start the program");
  CloseHandle(process.hThread);
  process_ = reinterpret_cast<std::intptr_t>(process.hProcess);
  pid_ = static_cast<int>(process.dwProcessId);
}

bool RunningProgram::Send(StopSignal) const {
  return false;
}

RunningProgram::~RunningProgram() {
  // Not waited for: a test gave up on it, and it must not outlive the test.
  if (process_ != -1) {
    TerminateProcess(reinterpret_cast<HANDLE>(process_), 1);
    Wait();
  }
}

ProgramResult RunningProgram::Wait() {
  const HANDLE process = reinterpret_cast<HANDLE>(process_);
  WaitForSingleObject(process, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  CloseHandle(process);
  process_ = -1;
  ProgramResult result;
  result.exitCode = static_cast<int>(code);
  result.out = ReadBytes(streams_.File("stdout"));
  if (!errorIntoOutput_) result.err = ReadBytes(streams_.File("stderr"));
  return result;
}

std::unique_ptr<RunningProgram> StartFormatProgram(const ProgramRun& run) {
  return std::make_unique<RunningProgram>(run);
}

ProgramResult RunFormatProgram(const ProgramRun& run) {
  return RunningProgram(run).Wait();
}

}  // namespace tabrosa::cli::testing
