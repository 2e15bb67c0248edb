/*
 * Reindents only the lines that differ from a base commit, in the working tree or in the staged
 * content. The free function Reindent opens the repository, resolves the base and lists the
 * changed files, then passes the suitable ones to a single ChangedLinesRun. That object reads,
 * formats and compares each file, then shows a diff or writes the result back. Its flags gather
 * what happened over all files, so ExitStatus is meaningful only after the last one.
 */
#include "git_tabrosa_command.h"

#include "atomic_file_write.h"
#include "command_report.h"
#include "file_io.h"
#include "file_text_format.h"
#include "git_repository.h"
#include "git_tabrosa_options.h"
#include "unified_diff.h"

namespace tabrosa::cli {

namespace {

// One run over the changed files.
class ChangedLinesRun {
 public:
  ChangedLinesRun(const GitTabrosaOptions& options, const GitRepository& repository,
                  const StandardStreams& streams)
      : options_(options), repository_(repository), streams_(streams) {}

  void Reindent(const ChangedFile& file) {
    std::string content;
    const IoResult read = options_.staged
                              ? repository_.ReadStaged(file.path, content)
                              : ReadWholeFile(repository_.WorkingTreePath(file.path), content);
    if (!read.Ok()) return Fail(FileProblemMessage("cannot read", file.path, read.Reason()));
    // EolChoice::Keep leaves line breaks alone, so that nothing but the indentation of the changed
    // lines shows up as a difference.
    const std::string formatted = FormatFileText(content, EolChoice::Keep, FormatEngine::kFast,
                                                 FormatterLineRanges(content, file.lines));
    if (formatted == content) return;
    changed_ = true;
    // Diff mode leaves here, before either way of writing, so it changes neither the staged
    // content nor the working tree.
    if (options_.diff) return Show(UnifiedDiff(content, formatted, file.path));
    const IoResult written =
        options_.staged ? Stage(file, formatted)
                        : ReplaceFileContent(repository_.WorkingTreePath(file.path), formatted);
    if (!written.Ok()) return Fail(FileProblemMessage("cannot write", file.path, written.Reason()));
    // The path is printed only after a successful write, so the output lists the files really
    // rewritten.
    Show(file.path + "\n");
  }

  int ExitStatus() const {
    // A failure outranks a found change: a --diff run with one unreadable file and one file to
    // reindent answers kExitFailure, not kExitWouldChange.
    if (failed_) return kExitFailure;
    return options_.diff && changed_ ? kExitWouldChange : kExitSuccess;
  }

 private:
  // The staged content is rewritten only where the working tree holds just the same, so
  // that writing it there too loses nothing.
  IoResult Stage(const ChangedFile& file, const std::string& formatted) {
    // Done once per run, before the first comparison. The flag is set only on success, so after a
    // failed refresh the next file tries again.
    if (!refreshed_) {
      if (IoResult refreshed = repository_.Refresh(); !refreshed.Ok()) return refreshed;
      refreshed_ = true;
    }
    bool unstaged = false;
    if (IoResult compared = repository_.HasUnstagedChanges(file.path, unstaged); !compared.Ok()) {
      return compared;
    }
    if (unstaged) {
      // Reindent puts this reason behind "cannot write" and the path, and goes on with the next
      // file.
      return IoResult::Failure(
          "it has changes that are not staged; stage or stash them first, or use --diff");
    }
    return repository_.Stage(file.path, file.mode, formatted);
  }

  void Show(const std::string& text) {
    if (IoResult written = WriteAll(streams_.out, text); !written.Ok()) {
      // A failed print marks the run as failed but does not stop it; later files are still
      // processed.
      Fail(FileProblemMessage("cannot write", "standard output", written.Reason()));
    }
  }

  void Fail(const std::string& message) {
    ReportAs(kGitTabrosaName, streams_, message);
    failed_ = true;
  }

  // Held by reference, so the options, repository and streams must outlive the run.
  const GitTabrosaOptions& options_;
  const GitRepository& repository_;
  const StandardStreams& streams_;
  bool changed_ = false;
  bool failed_ = false;
  bool refreshed_ = false;
};

std::string_view FileName(std::string_view path) {
  // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path is kept;
  // "src/a.pas" gives 3 + 1 and so "a.pas".
  return path.substr(path.rfind('/') + 1);
}

int Reindent(const GitTabrosaOptions& options, const StandardStreams& streams) {
  GitRepository repository;
  std::string base;
  std::vector<ChangedFile> files;
  IoResult found = repository.Open();
  // Each step needs the one before it, and base is filled here for ChangedFiles; the first failure
  // skips the rest and keeps its reason.
  if (found.Ok()) found = repository.ResolveBase(options.commit, base);
  if (found.Ok()) found = repository.ChangedFiles(base, options.staged, options.pathspecs, files);
  if (!found.Ok()) {
    ReportAs(kGitTabrosaName, streams, found.Reason());
    return kExitFailure;
  }
  ChangedLinesRun run(options, repository, streams);
  for (const ChangedFile& file : files) {
    // FormatFileText takes an empty range list as the whole file, so a file without changed lines
    // must not get that far.
    if (file.IsRegularFile() && !file.lines.empty() &&
        options.extensions.Matches(FileName(file.path))) {
      run.Reindent(file);
    }
  }
  return run.ExitStatus();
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
               command.error + "\nTry 'git tabrosa --help' for more information.");
      return kExitFailure;
    case CommandAction::Format:
      break;
  }
  return Reindent(command.options, streams);
}

}  // namespace tabrosa::cli
