#include "format_command.h"

#include "atomic_file_write.h"
#include "byte_order_mark.h"
#include "command_report.h"
#include "file_io.h"
#include "file_text_format.h"
#include "project_command.h"
#include "statistics_report.h"
#include "text_lines.h"

namespace tabrosa::cli {

namespace {

constexpr std::string_view kStandardInputLabel = "<stdin>";

bool IsStandardInput(const std::string& file) {
  return file == kStandardInputName;
}

std::string_view Label(const std::string& file) {
  return IsStandardInput(file) ? kStandardInputLabel : std::string_view(file);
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

void FormatOneFile(const std::string& file, const CommandOptions& options,
                   const StandardStreams& streams, RunOutcome& outcome) {
  std::string content;
  const IoResult read =
      IsStandardInput(file) ? ReadAll(streams.in, content) : ReadWholeFile(file, content);
  if (!read.Ok()) {
    ReportFileProblem(streams, "cannot read", Label(file), read);
    outcome.failed = true;
    return;
  }

  if (options.mode == FormatMode::Stats) {
    // Counted as the editor would hold the file: the byte-order mark is no part of the text.
    std::string report;
    for (const std::string& line :
         BuildStatisticsReport(SplitLines(SplitByteOrderMark(content).body))) {
      report += line;
      report += '\n';
    }
    WriteOutput(streams, report, outcome);
    return;
  }

  const std::string formatted = FormatFileText(content, options.eol, options.engine);
  switch (options.mode) {
    case FormatMode::Stats:
    case FormatMode::Project:
      break;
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

int FormatFiles(const CommandOptions& options, const StandardStreams& streams) {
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
  if (command.options.mode == FormatMode::Project) return FormatProject(command.options, streams);
  return FormatFiles(command.options, streams);
}

}  // namespace tabrosa::cli
