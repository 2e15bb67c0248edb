#include "git_tabrosa_command.h"

#include "command_report.h"
#include "file_io.h"
#include "file_report.h"
#include "file_text_format.h"
#include "git_repository.h"
#include "git_tabrosa_options.h"
#include "in_place.h"
#include "unified_diff.h"

namespace tabrosa::cli {

namespace {

// Re-indents the changed lines of one file at a time; what it gives goes into a FileReport.
class ChangedLinesFormatter {
 public:
  ChangedLinesFormatter(const GitTabrosaOptions& options, const GitRepository& repository)
      : options_(options), repository_(repository) {}

  FileReport Reindent(const ChangedFile& file) {
    FileReport report;
    const ContentFormatter format = [&](std::string_view content, std::string& formatted) {
      return FormatFileText(content, EolChoice::Keep, FormatEngine::kFast, formatted,
                            FormatterLineRanges(content, file.lines));
    };
    if (!options_.staged && !options_.diff) {
      if (RewriteFileContent(repository_.WorkingTreePath(file.path), file.path, format, report)) {
        report.Output(file.path + "\n");
      }
      return report;
    }
    std::string content;
    const IoResult read = options_.staged
                              ? repository_.ReadStaged(file.path, content)
                              : ReadWholeFile(repository_.WorkingTreePath(file.path), content);
    std::string formatted;
    if (IoResult result = read.Ok() ? format(content, formatted) : read; !result.Ok()) {
      report.Problem("cannot read", file.path, result);
      return report;
    }
    if (formatted == content) return report;
    if (options_.diff) {
      report.FoundChange();
      report.Output(UnifiedDiff(content, formatted, file.path));
    } else if (IoResult staged = Stage(file, formatted); !staged.Ok()) {
      report.Problem("cannot write", file.path, staged);
    } else {
      report.Output(file.path + "\n");
    }
    return report;
  }

 private:
  // The staged content is rewritten only where the working tree holds just the same, so
  // that writing it there too loses nothing.
  IoResult Stage(const ChangedFile& file, const std::string& formatted) {
    if (!refreshed_) {
      if (IoResult refreshed = repository_.Refresh(); !refreshed.Ok()) return refreshed;
      refreshed_ = true;
    }
    bool unstaged = false;
    if (IoResult compared = repository_.HasUnstagedChanges(file.path, unstaged); !compared.Ok()) {
      return compared;
    }
    if (unstaged) {
      return IoResult::Failure(
          "it has changes that are not staged; stage or stash them first, or use --diff");
    }
    return repository_.Stage(file.path, file.mode, formatted);
  }

  const GitTabrosaOptions& options_;
  const GitRepository& repository_;
  bool refreshed_ = false;
};

std::string_view FileName(std::string_view path) {
  return path.substr(path.rfind('/') + 1);
}

int Reindent(const GitTabrosaOptions& options, const StandardStreams& streams) {
  GitRepository repository;
  std::string base;
  std::vector<ChangedFile> files;
  IoResult found = repository.Open();
  if (found.Ok()) found = repository.ResolveBase(options.commit, base);
  if (found.Ok()) found = repository.ChangedFiles(base, options.staged, options.pathspecs, files);
  if (!found.Ok()) {
    ReportAs(kGitTabrosaName, streams, found.Reason());
    return kExitFailure;
  }
  ChangedLinesFormatter formatter(options, repository);
  RunOutcome outcome(kGitTabrosaName);
  for (const ChangedFile& file : files) {
    if (file.IsRegularFile() && !file.lines.empty() &&
        options.extensions.Matches(FileName(file.path))) {
      outcome.Show(formatter.Reindent(file), streams);
      if (outcome.OutputBroken()) break;
    }
  }
  return outcome.ExitStatus();
}

}  // namespace

int RunGitTabrosa(const std::vector<std::string>& args, const StandardStreams& streams) {
  const ParsedGitTabrosaCommandLine command = ParseGitTabrosaCommandLine(args);
  switch (command.action) {
    case CommandAction::ShowHelp:
      return WriteAll(streams.out, GitTabrosaHelpText()).Ok() ? kExitSuccess : kExitFailure;
    case CommandAction::ShowVersion:
      return WriteAll(streams.out, std::string(kGitTabrosaName) + " " + TABROSA_VERSION + "\n").Ok()
                 ? kExitSuccess
                 : kExitFailure;
    case CommandAction::UsageError:
      ReportAs(kGitTabrosaName, streams,
               command.error.message + "\nTry 'git tabrosa --help' for more information.");
      return kExitFailure;
    case CommandAction::Format:
      break;
  }
  return Reindent(command.options, streams);
}

}  // namespace tabrosa::cli
