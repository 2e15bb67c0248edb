#include "format_command.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <optional>

#include "cores.h"
#include "decoded_file.h"
#include "file_io.h"
#include "file_report.h"
#include "file_selection.h"
#include "file_status.h"
#include "file_text_format.h"
#include "file_turns.h"
#include "format_report.h"
#include "in_place.h"
#include "line_changes.h"
#include "line_report.h"
#include "ordered_runner.h"
#include "printed_name.h"
#include "project_command.h"
#include "statistics_report.h"
#include "text_lines.h"
#include "unified_diff.h"

namespace tabrosa::cli {

namespace {

// How messages name a file; standard input as --assume-filename says, if it does.
std::string_view Label(const InputFile& file, const CommandOptions& options) {
  if (!file.isStandardInput) return file.path;
  return options.assumedName.empty() ? kStandardInputLabel : options.assumedName;
}

// What one file gave: its output and messages, and for --report the lines that would change.
struct FileResult {
  FileReport report;
  FileFindings findings;
};

// --check --report: the lines that would change, when there are any.
void FindChangedLines(std::string_view content, std::string_view label,
                      const CommandOptions& options, FileResult& result) {
  DecodedFile source;
  if (DecodeResult decoded = source.Decode(content); !decoded.Ok()) {
    result.report.Problem("cannot read", label, IoResult::Failure(decoded.Reason()));
    return;
  }
  const std::string formatted =
      FormattedText(source, options.eol, options.engine, options.lineRanges);
  const std::vector<LineChange> changes = ChangedLines(source.Text(), formatted);
  if (changes.empty()) return;
  result.report.FoundChange();
  result.findings = FindingsOf(std::string(label), changes);
}

// Prints, checks, diffs or counts one file (or standard input).
void ShowOneFile(const InputFile& file, const CommandOptions& options, int standardInput,
                 FileResult& result, std::string_view& stage) {
  FileReport& report = result.report;
  const std::string_view label = Label(file, options);
  std::string content;
  const IoResult read =
      file.isStandardInput ? ReadAll(standardInput, content) : ReadWholeFile(file.path, content);
  if (!read.Ok()) {
    report.Problem("cannot read", label, read);
    return;
  }
  stage = "cannot format";

  if (options.mode == FormatMode::Check && options.report != ReportFormat::kNames) {
    FindChangedLines(content, label, options, result);
    return;
  }

  if (options.mode == FormatMode::Stats) {
    // Counted as the editor would hold the file: the byte-order mark is no part of the text,
    // and UTF-16 is counted as its text in UTF-8.
    DecodedFile source;
    if (DecodeResult decoded = source.Decode(content); !decoded.Ok()) {
      report.Problem("cannot read", label, IoResult::Failure(decoded.Reason()));
      return;
    }
    std::string text;
    for (const std::string& line : BuildStatisticsReport(SplitLines(source.Text()))) {
      text += line;
      text += '\n';
    }
    report.Output(std::move(text));
    return;
  }

  std::string formatted;
  if (IoResult format =
          FormatFileText(content, options.eol, options.engine, formatted, options.lineRanges);
      !format.Ok()) {
    report.Problem("cannot read", label, format);
    return;
  }
  if (options.mode == FormatMode::Print) {
    report.Output(std::move(formatted));
  } else if (formatted != content) {
    report.FoundChange();
    report.Output(options.mode == FormatMode::Diff ? UnifiedDiff(content, formatted, label)
                                                   : PrintedName(label, options.nullTerminated));
  }
}

// Rewrites one file with the formatting that `options` ask for.
void RewriteInPlace(const std::string& file, const CommandOptions& options, FileReport& report) {
  RewriteFileContent(
      file, file,
      [&](std::string_view content, std::string& formatted) {
        return FormatFileText(content, options.eol, options.engine, formatted, options.lineRanges);
      },
      report);
}

// Runs on any thread: everything it shows goes into `result`.
void FormatOneFile(const InputFile& file, const CommandOptions& options, int standardInput,
                   FileResult& result) {
  FileReport& report = result.report;
  // What the message says when memory runs out: reading /dev/zero, say, or formatting.
  std::string_view stage = "cannot read";
  try {
    if (options.mode == FormatMode::InPlace) {
      stage = "cannot rewrite";
      RewriteInPlace(file.path, options, report);
    } else {
      ShowOneFile(file, options, standardInput, result, stage);
    }
  } catch (const std::bad_alloc&) {
    report.Problem(stage, Label(file, options), IoResult::Failure(std::string(kOutOfMemory)));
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
    Report(streams, "--lines applies to one file, and " + NameInMessage(options.files.front()) +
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
  // --report writes its lines as the files come, between an opening and a closing.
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
      [&](const FileJob& job) {
        FileResult result;
        if (const auto* problem = std::get_if<InputProblem>(&job.input)) {
          result.report.Problem(problem->message);
          return result;
        }
        if (!job.file) {
          FormatOneFile(std::get<InputFile>(job.input), options, streams.in, result);
          return result;
        }
        turns.Await(*job.file, job.turn);
        const TurnDone done{turns, *job.file, job.turn};
        FormatOneFile(std::get<InputFile>(job.input), options, streams.in, result);
        return result;
      },
      [&](FileResult result) {
        // The report's lines are made here, in the order of the files, where SARIF knows
        // whether a result came before.
        if (!result.findings.lines.empty()) {
          result.report.Output(lineReport.Lines(result.findings));
        }
        outcome.Show(result.report, streams);
        return !outcome.OutputBroken();
      },
      [](const FileResult& result) {
        return result.report.HeldBytes() + result.findings.lines.size() * sizeof(LineFinding);
      });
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
      Report(streams, command.error.message + "\nTry '" + std::string(kProgramName) +
                          " --help' for more information.");
      return kExitFailure;
    case CommandAction::Format:
      break;
  }
  if (command.options.mode == FormatMode::Project) return FormatProject(command.options, streams);
  return FormatFiles(command.options, streams);
}

}  // namespace tabrosa::cli
