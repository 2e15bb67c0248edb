#include "tabrosa-format/format_command.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <optional>

#include "commandline/command_report.h"
#include "commandline/content_comparison.h"
#include "commandline/file_report.h"
#include "commandline/in_place.h"
#include "commandline/printed_name.h"
#include "commandline/unified_diff.h"
#include "engine/text_lines.h"
#include "fileio/file_io.h"
#include "fileio/file_status.h"
#include "fileio/path_from_here.h"
#include "fileio/path_names.h"
#include "formatting/file_text_format.h"
#include "formatting/line_changes.h"
#include "platform/cores.h"
#include "runner/ordered_runner.h"
#include "selection/file_selection.h"
#include "stats/statistics_report.h"
#include "tabrosa-format/file_turns.h"
#include "tabrosa-format/line_finding.h"
#include "tabrosa-format/line_report.h"
#include "tabrosa-format/program_name.h"
#include "tabrosa-format/project_command.h"
#include "textfile/decoded_file.h"

namespace tabrosa::cli {

namespace {

// How messages name a file; standard input as --assume-filename says, if it does.
std::string_view Label(const InputFile& file, const CommandOptions& options) {
  if (!file.isStandardInput) return file.path;
  return options.assumedName.empty() ? kStandardInputLabel : options.assumedName;
}

// What the message says for a file when memory runs out: reading /dev/zero, say, or
// formatting a deep nesting.
void ReportOutOfMemory(std::string_view what, std::string_view label, FileReport& report) {
  report.Problem(what, label, IoResult::Failure(std::string(kOutOfMemory)));
}

// The formatted content of `source`, made anew for each sink it is handed to.
TextMaker FormattedContent(const DecodedFile& source, const CommandOptions& options) {
  return [&source, &options](TextSink& sink) {
    return FormatDecodedFileInto(source, options.eol, options.engine, options.lineRanges, sink);
  };
}

// The file's formatted content on standard output.
void PrintFormatted(const DecodedFile& source, const CommandOptions& options, FileReport& report) {
  ReportOutput output(report);
  FormattedContent(source, options)(output);
}

// --check: the file's name, when formatting would change its content.
void ListIfChanged(std::string_view content, const DecodedFile& source, std::string_view label,
                   const CommandOptions& options, FileReport& report) {
  ContentComparison comparison(content);
  FormattedContent(source, options)(comparison);
  if (comparison.Same()) return;
  report.FoundChange();
  report.Output(PrintedName(label, options.nullTerminated));
}

// --check --report: a finding for each line that would change, written into the report as
// the formatted text is compared with the file's, line by line; nothing of either is held.
void ReportChangedLines(const DecodedFile& source, std::string_view label,
                        const CommandOptions& options, LineReport& lineReport, FileReport& report) {
  LineChangeFinder finder(source.Text(), [&](const LineChange& change) {
    return lineReport.Write(report, label, FindingOf(change));
  });
  // The finder stops the formatting once it has seen every line of the file, or when the
  // report wants no more; either way Finish knows what is left to compare.
  FormatDecodedTextInto(source, options.eol, options.engine, options.lineRanges, finder);
  finder.Finish();
}

// The path a diff's headers give the file `label` names: as seen from the current folder,
// where the diff is applied; nothing for a file outside it. Standard input is named by
// --assume-filename as a file named on the command line is, or else stays "<stdin>".
std::optional<std::string> DiffPath(const InputFile& file, std::string_view label) {
  if (file.isStandardInput && label == kStandardInputLabel) return std::string(label);
  return PathFromCurrentFolder(label);
}

// --diff: what formatting would change, as a unified diff.
void ShowDiff(const InputFile& file, std::string_view label, std::string_view content,
              const DecodedFile& source, const CommandOptions& options, FileReport& report) {
  // A file outside the current folder is named as given, with "/" as every diff has it: both
  // tools refuse such a name rather than patch another file, and the warning says why.
  const std::optional<std::string> path = DiffPath(file, label);
  ReportOutput output(report);
  if (!WriteUnifiedDiff(content, FormattedContent(source, options),
                        path.value_or(WithSlashes(label)), output)) {
    return;
  }
  report.FoundChange();
  if (!path) {
    report.Warning(FileProblemMessage(
        "warning: the diff cannot be applied from here to", label,
        "it lies outside the current folder, and git apply and patch -p1 refuse such a name; "
        "run the command from a folder that holds it"));
  }
}

// --stats: the statistics report, counted as the editor would hold the file: the byte-order
// mark is no part of the text, and UTF-16 is counted as its text in UTF-8.
void ShowStatistics(const DecodedFile& source, FileReport& report) {
  std::string text;
  for (const std::string& line : BuildStatisticsReport(SplitLines(source.Text()))) {
    text += line;
    text += '\n';
  }
  report.Output(std::move(text));
}

// Shows what the mode asks of a file read and decoded: its `content`, its text `source`.
void ShowDecodedFile(const InputFile& file, std::string_view label, std::string_view content,
                     const DecodedFile& source, const CommandOptions& options,
                     LineReport& lineReport, FileReport& report) {
  switch (options.mode) {
    case FormatMode::Print:
      return PrintFormatted(source, options, report);
    case FormatMode::Check:
      if (options.report != ReportFormat::kNames) {
        return ReportChangedLines(source, label, options, lineReport, report);
      }
      return ListIfChanged(content, source, label, options, report);
    case FormatMode::Diff:
      return ShowDiff(file, label, content, source, options, report);
    case FormatMode::Stats:
      return ShowStatistics(source, report);
    case FormatMode::InPlace:
    case FormatMode::Project:
      break;  // they write files, and are run elsewhere
  }
}

// Reads the whole content of `file` (or of standard input); false, with the problem
// reported, when it cannot be read.
bool ReadInput(const InputFile& file, std::string_view label, int standardInput,
               FileContent& content, FileReport& report) {
  try {
    const IoResult read =
        file.isStandardInput ? ReadAll(standardInput, content) : ReadWholeFile(file.path, content);
    if (read.Ok()) return true;
    report.Problem("cannot read", label, read);
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory("cannot read", label, report);
  }
  return false;
}

// Prints, checks, diffs or counts one file (or standard input). The formatted content is
// never held: it goes to standard output, or is compared with the file's, as it is made.
void ShowOneFile(const InputFile& file, const CommandOptions& options, int standardInput,
                 LineReport& lineReport, FileReport& report) {
  const std::string_view label = Label(file, options);
  FileContent content;
  if (!ReadInput(file, label, standardInput, content, report)) return;
  try {
    DecodedFile source;
    if (DecodeResult decoded = source.Decode(content.View()); !decoded.Ok()) {
      report.Problem("cannot read", label, IoResult::Failure(decoded.Reason()));
      return;
    }
    ShowDecodedFile(file, label, content.View(), source, options, lineReport, report);
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory("cannot format", label, report);
  }
}

// Rewrites one file with the formatting that `options` ask for.
void RewriteInPlace(const std::string& file, const CommandOptions& options, FileReport& report) {
  try {
    RewriteFileContent(file, file, ContentMaker([&](std::string_view content, TextSink& sink) {
                         return FormatFileContentInto(content, options.eol, options.engine,
                                                      options.lineRanges, sink);
                       }),
                       report);
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory("cannot rewrite", file, report);
  }
}

// Runs on any thread: everything it shows goes into `report`.
void FormatOneFile(const InputFile& file, const CommandOptions& options, int standardInput,
                   LineReport& lineReport, FileReport& report) {
  if (options.mode == FormatMode::InPlace) {
    RewriteInPlace(file.path, options, report);
  } else {
    ShowOneFile(file, options, standardInput, lineReport, report);
  }
}

// One file of the run, or the problem in its place.
struct FileJob {
  SelectedInput input;
  std::optional<FileId> file;  // when it is to be rewritten
  std::uint64_t turn = 0;
};

// Ends a file's turn however its rewrite ends, so that no later rewrite waits for ever.
struct TurnDone {
  FileTurns& turns;
  FileId file;
  std::uint64_t turn;
  ~TurnDone() { turns.Done(file, turn); }
};

}  // namespace

int FormatFiles(const CommandOptions& options, const StandardStreams& streams) {
  if (!options.lineRanges.empty() && !options.files.empty() &&
      options.files.front() != kStandardInputName && IsFolder(options.files.front())) {
    ProgramMessages(kProgramName, streams)
        .Say("--lines applies to one file, and " + NameInMessage(options.files.front()) +
             " is a folder");
    return kExitFailure;
  }
  // Standard input named twice gives its content to whichever reads it first; only one
  // thread reads them in the order given.
  const bool standardInputTwice =
      std::count(options.files.begin(), options.files.end(), kStandardInputName) > 1;
  const unsigned jobs =
      standardInputTwice ? 1 : (options.jobs > 0 ? options.jobs : AvailableCores());
  FileSelection selection(options.files, options.fileLists, options.extensions, streams.in);
  // Rewrites of one file keep their order: a file named twice is read the second time after
  // the first rewrite, as it is with one thread.
  FileTurns turns;
  std::uint64_t nextTurn = 0;
  const bool rewriting = options.mode == FormatMode::InPlace;
  RunOutcome outcome(kProgramName);
  // --report writes its findings as they are found, between an opening and a closing.
  LineReport lineReport(options.report);
  const auto showText = [&](std::string text) {
    if (text.empty()) return;
    FileReport report;
    report.Output(std::move(text));
    outcome.Show(report, streams);
  };
  showText(lineReport.Opening());
  RunInOrder(
      jobs,
      [&]() -> std::optional<FileJob> {
        auto input = selection.Next();
        if (!input) return std::nullopt;
        FileJob job{std::move(*input), std::nullopt, nextTurn++};
        if (const auto* file = std::get_if<InputFile>(&job.input); file && rewriting) {
          job.file = IdOfFile(file->path);
          if (job.file) turns.Enqueue(*job.file, job.turn);
        }
        return job;
      },
      [&](const FileJob& job, ItemTurn& turn) {
        // Output goes straight to standard output once this file's turn has come.
        FileReport report(turn, streams, kProgramName);
        if (const auto* problem = std::get_if<InputProblem>(&job.input)) {
          report.Problem(problem->message);
          return report;
        }
        if (!job.file) {
          FormatOneFile(std::get<InputFile>(job.input), options, streams.in, lineReport, report);
          return report;
        }
        turns.Await(*job.file, job.turn);
        const TurnDone done{turns, *job.file, job.turn};
        FormatOneFile(std::get<InputFile>(job.input), options, streams.in, lineReport, report);
        return report;
      },
      [&](FileReport report) {
        outcome.Show(report, streams);
        return !outcome.OutputBroken();
      },
      [](const FileReport& report) { return report.HeldBytes(); });
  if (!outcome.OutputBroken()) showText(lineReport.Closing());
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
      ProgramMessages(kProgramName, streams)
          .Say(command.error.message + "\nTry '" + std::string(kProgramName) +
               " --help' for more information.");
      return kExitFailure;
    case CommandAction::Format:
      break;
  }
  if (command.options.mode == FormatMode::Project) return FormatProject(command.options, streams);
  return FormatFiles(command.options, streams);
}

}  // namespace tabrosa::cli
