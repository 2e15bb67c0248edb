#include "format_command.h"

#include <new>

#include "command_report.h"
#include "file_io.h"
#include "file_text_format.h"
#include "in_place.h"
#include "printed_name.h"
#include "project_command.h"
#include "source_text.h"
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

// Prints, checks or counts one file (or standard input).
void ShowOneFile(const std::string& file, const CommandOptions& options,
                 const StandardStreams& streams, RunOutcome& outcome, std::string_view& stage) {
  std::string content;
  const IoResult read =
      IsStandardInput(file) ? ReadAll(streams.in, content) : ReadWholeFile(file, content);
  if (!read.Ok()) {
    ReportFileProblem(streams, "cannot read", Label(file), read);
    outcome.failed = true;
    return;
  }
  stage = "cannot format";

  if (options.mode == FormatMode::Stats) {
    // Counted as the editor would hold the file: the byte-order mark is no part of the text,
    // and UTF-16 is counted as its text in UTF-8.
    SourceText source;
    if (IoResult decoded = source.Decode(content); !decoded.Ok()) {
      ReportFileProblem(streams, "cannot read", Label(file), decoded);
      outcome.failed = true;
      return;
    }
    std::string report;
    for (const std::string& line : BuildStatisticsReport(SplitLines(source.Text()))) {
      report += line;
      report += '\n';
    }
    WriteOutput(streams, report, outcome);
    return;
  }

  std::string formatted;
  if (IoResult format = FormatFileText(content, options.eol, options.engine, formatted);
      !format.Ok()) {
    ReportFileProblem(streams, "cannot read", Label(file), format);
    outcome.failed = true;
    return;
  }
  if (options.mode == FormatMode::Print) {
    WriteOutput(streams, formatted, outcome);
  } else if (formatted != content) {
    outcome.wouldChange = true;
    WriteOutput(streams, PrintedName(Label(file), options.nullTerminated), outcome);
  }
}

void FormatOneFile(const std::string& file, const CommandOptions& options,
                   const StandardStreams& streams, RunOutcome& outcome) {
  // What the message says when memory runs out: reading /dev/zero, say, or formatting.
  std::string_view stage = "cannot read";
  try {
    if (options.mode == FormatMode::InPlace) {
      stage = "cannot rewrite";
      if (!RewriteInPlace(file, options, streams)) outcome.failed = true;
    } else {
      ShowOneFile(file, options, streams, outcome, stage);
    }
  } catch (const std::bad_alloc&) {
    ReportFileProblem(streams, stage, Label(file), IoResult::Failure(std::string(kOutOfMemory)));
    outcome.failed = true;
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
