/*
 * Turns the command's arguments into a run over the selected files and an exit status.
 * RunFormatCommand answers help, version and usage errors itself, then hands project mode to
 * FormatProject and the other modes to FormatFiles. There FileSelection yields the inputs,
 * FormatOneFile fills a separate FileReport for each one, and RunOutcome shows the reports in
 * input order and works out the status. Output and problems travel in the report; in-place mode
 * also replaces the file itself.
 */
#include "format_command.h"

#include <algorithm>

#include "atomic_file_write.h"
#include "byte_order_mark.h"
#include "command_report.h"
#include "file_io.h"
#include "file_report.h"
#include "file_selection.h"
#include "file_text_format.h"
#include "ordered_runner.h"
#include "project_command.h"
#include "statistics_report.h"
#include "text_lines.h"
#include "unified_diff.h"

namespace tabrosa::cli {

namespace {

std::string_view Label(const InputFile& file) {
  return file.isStandardInput ? kStandardInputLabel : std::string_view(file.path);
}

// Runs on any thread: everything it shows goes into `report`.
void FormatOneFile(const InputFile& file, const CommandOptions& options, int standardInput,
                   FileReport& report) {
  std::string content;
  const IoResult read =
      file.isStandardInput ? ReadAll(standardInput, content) : ReadWholeFile(file.path, content);
  if (!read.Ok()) {
    report.Problem("cannot read", Label(file), read);
    return;
  }

  if (options.mode == FormatMode::Stats) {
    // Counted as the editor would hold the file: the byte-order mark is no part of the text.
    std::string text;
    // The mode needs no formatting, so it is finished before FormatFileText is called.
    for (const std::string& line :
         BuildStatisticsReport(SplitLines(SplitByteOrderMark(content).body))) {
      text += line;
      text += '\n';
    }
    report.Output(std::move(text));
    return;
  }

  std::string formatted = FormatFileText(content, options.eol, options.engine, options.lineRanges);
  switch (options.mode) {
    // Stats has returned above, and RunFormatCommand sends Project to FormatProject; the cases are
    // listed so that the switch names every mode it knows.
    case FormatMode::Stats:
    case FormatMode::Project:
      break;
    case FormatMode::Print:
      report.Output(std::move(formatted));
      break;
    case FormatMode::Check:
      // The comparison covers the whole file, byte-order mark and line breaks included, so a
      // change of line breaks alone counts as a change.
      if (formatted != content) {
        report.FoundChange();
        report.Output(std::string(Label(file)) + "\n");
      }
      break;
    case FormatMode::Diff:
      if (formatted != content) {
        report.FoundChange();
        report.Output(UnifiedDiff(content, formatted, Label(file)));
      }
      break;
    case FormatMode::InPlace:
      // An unchanged file is not touched: its time stamp stays, and build tools stay quiet.
      if (formatted == content) break;
      if (IoResult written = ReplaceFileContent(file.path, formatted); !written.Ok()) {
        report.Problem("cannot write", file.path, written);
      }
      break;
  }
}

}  // namespace

int FormatFiles(const CommandOptions& options, const StandardStreams& streams) {
  // The name for standard input is ruled out before IsFolder, so it is not looked up as a path.
  if (!options.lineRanges.empty() && !options.files.empty() &&
      options.files.front() != kStandardInputName && IsFolder(options.files.front())) {
    Report(streams, "--lines applies to one file, and '" + options.files.front() + "' is a folder");
    return kExitFailure;
  }
  // Standard input named twice gives its content to whichever reads it first; only one
  // thread reads them in the order given.
  const bool standardInputTwice =
      std::count(options.files.begin(), options.files.end(), kStandardInputName) > 1;
  // A job count of 0 stands for as many threads as AvailableCores gives; a repeated standard input
  // overrides even an explicit count.
  const unsigned jobs =
      standardInputTwice ? 1 : (options.jobs > 0 ? options.jobs : AvailableCores());
  FileSelection selection(options.files, options.fileLists, options.extensions, streams.in);
  RunOutcome outcome;
  RunInOrder(
      jobs, [&] { return selection.Next(); },
      [&](const SelectedInput& input) {
        // Each item gets a report of its own, so threads working side by side do not write into a
        // shared one.
        FileReport report;
        if (const auto* problem = std::get_if<InputProblem>(&input)) {
          report.Problem(problem->message);
        } else {
          FormatOneFile(std::get<InputFile>(input), options, streams.in, report);
        }
        return report;
      },
      [&](const FileReport& report) {
        outcome.Show(report, streams);
        // Answering false stops the run: once the output is broken, formatting the remaining files
        // would show nothing more.
        return !outcome.OutputBroken();
      },
      [](const FileReport& report) { return report.HeldBytes(); });
  return outcome.ExitStatus();
}

int RunFormatCommand(const std::vector<std::string>& args, const StandardStreams& streams) {
  const ParsedCommandLine command = ParseCommandLine(args);
  switch (command.action) {
    case CommandAction::ShowHelp:
      // Help that could not be written counts as a failure, so a script does not take missing text
      // for success.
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
