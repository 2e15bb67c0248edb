#include "format_command.h"

#include "atomic_file_write.h"
#include "file_io.h"
#include "file_text_format.h"

namespace tabrosa::cli {

namespace {

constexpr std::string_view kStandardInputLabel = "<stdin>";

bool IsStandardInput(const std::string& file) {
  return file == kStandardInputName;
}

std::string_view Label(const std::string& file) {
  return IsStandardInput(file) ? kStandardInputLabel : std::string_view(file);
}

void Report(const StandardStreams& streams, std::string_view message) {
  std::string line(kProgramName);
  line += ": ";
  line += message;
  line += '\n';
  (void)WriteAll(streams.err, line);  // nowhere left to report a failure of this one
}

void ReportFileProblem(const StandardStreams& streams, std::string_view what, std::string_view file,
                       const IoResult& result) {
  std::string message(what);
  message += " '";
  message += file;
  message += "': ";
  message += result.Reason();
  Report(streams, message);
}

// What the files gave so far.
struct RunOutcome {
  bool failed = false;
  bool wouldChange = false;
  bool outputBroken = false;  // standard output cannot be written: stop

  int ExitStatus() const {
    if (failed) return kExitFailure;
    return wouldChange ? kExitWouldChange : kExitSuccess;
  }
};

void WriteOutput(const StandardStreams& streams, std::string_view data, RunOutcome& outcome) {
  if (IoResult written = WriteAll(streams.out, data); !written.Ok()) {
    ReportFileProblem(streams, "cannot write", "standard output", written);
    outcome.failed = true;
    outcome.outputBroken = true;
  }
}

void FormatOneFile(const std::string& file, const FormatOptions& options,
                   const StandardStreams& streams, RunOutcome& outcome) {
  std::string content;
  const IoResult read =
      IsStandardInput(file) ? ReadAll(streams.in, content) : ReadWholeFile(file, content);
  if (!read.Ok()) {
    ReportFileProblem(streams, "cannot read", Label(file), read);
    outcome.failed = true;
    return;
  }

  const std::string formatted = FormatFileText(content, options.eol);
  switch (options.mode) {
    case FormatMode::Print:
      WriteOutput(streams, formatted, outcome);
      break;
    case FormatMode::Check:
      if (formatted != content) {
        outcome.wouldChange = true;
        WriteOutput(streams, std::string(Label(file)) + "\n", outcome);
      }
      break;
    case FormatMode::InPlace:
      // An unchanged file is not touched: its time stamp stays, and build tools stay quiet.
      if (formatted == content) break;
      if (IoResult written = ReplaceFileContent(file, formatted); !written.Ok()) {
        ReportFileProblem(streams, "cannot write", file, written);
        outcome.failed = true;
      }
      break;
  }
}

}  // namespace

int FormatFiles(const FormatOptions& options, const StandardStreams& streams) {
  RunOutcome outcome;
  for (const std::string& file : options.files) {
    FormatOneFile(file, options, streams, outcome);
    if (outcome.outputBroken) break;
  }
  return outcome.ExitStatus();
}

int RunFormatCommand(const std::vector<std::string>& args, const StandardStreams& streams) {
  const ParsedCommandLine command = ParseCommandLine(args);
  switch (command.action) {
    case CommandAction::ShowHelp:
      return WriteAll(streams.out, HelpText()).Ok() ? kExitSuccess : kExitFailure;
    case CommandAction::ShowVersion:
      return WriteAll(streams.out, VersionText()).Ok() ? kExitSuccess : kExitFailure;
    case CommandAction::UsageError:
      Report(streams, command.error + "\nTry '" + std::string(kProgramName) +
                          " --help' for more information.");
      return kExitFailure;
    case CommandAction::Format:
      break;
  }
  return FormatFiles(command.options, streams);
}

}  // namespace tabrosa::cli
