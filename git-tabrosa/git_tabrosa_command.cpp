#include "git-tabrosa/git_tabrosa_command.h"

#include <algorithm>

#include "commandline/command_report.h"
#include "commandline/file_report.h"
#include "commandline/in_place.h"
#include "commandline/printed_name.h"
#include "commandline/unified_diff.h"
#include "fileio/atomic_file_write.h"
#include "fileio/file_io.h"
#include "fileio/file_status.h"
#include "fileio/quoted_name.h"
#include "formatting/file_text_format.h"
#include "git-tabrosa/git_repository.h"
#include "git-tabrosa/git_tabrosa_options.h"
#include "git-tabrosa/line_diff.h"
#include "textfile/decoded_file.h"

namespace tabrosa::cli {

namespace {

constexpr std::string_view kUnstagedChanges =
    "it has changes that are not staged; stage or stash them first, or use --diff";

std::string SkippedMessage(std::string_view path, std::string_view why) {
  return "warning: skipped " + NameInMessage(path) + ": " + std::string(why);
}

// git counts the lines of UTF-16 text at bytes that are no line breaks there.
std::string SkippedUtf16Message(std::string_view path) {
  return SkippedMessage(path,
                        "its changed lines cannot be told in UTF-16 text; 'tabrosa-format -i' "
                        "re-indents it whole");
}

// Re-indents the changed lines of one file at a time; what it gives goes into a FileReport.
class ChangedLinesFormatter {
 public:
  ChangedLinesFormatter(const GitTabrosaOptions& options, const GitRepository& repository)
      : options_(options), repository_(repository) {}

  FileReport Reindent(const ChangedFile& file) {
    FileReport report;
    if (options_.staged) {
      ReindentStaged(file, report);
    } else {
      ReindentWorkingFile(file, report);
    }
    return report;
  }

  // Whether an index entry was changed.
  bool Staged() const { return staged_; }

 private:
  // The working file's changed lines are found in its own bytes, against the old version as
  // a checkout would write it: git's own line numbers count the content after its clean
  // filters, and for a file git is told to leave alone, the index's content instead.
  void ReindentWorkingFile(const ChangedFile& file, FileReport& report) {
    const std::string working = repository_.WorkingTreePath(file.path);
    // Sparse checkouts leave out files that the index still holds.
    if (!IdOfFile(working)) {
      report.Warning(SkippedMessage(file.path, "it is not in the working tree"));
      return;
    }
    std::string base;
    if (file.HasBase()) {
      if (IoResult read = repository_.ReadCheckedOut(file.baseBlob, file.path, base); !read.Ok()) {
        report.Problem("cannot read", file.path, read);
        return;
      }
    }
    bool utf16 = false;
    const ContentFormatter format = [&](std::string_view content, std::string& formatted) {
      if (IsUtf16Content(content)) {
        utf16 = true;
        formatted = content;
        return IoResult::Success();
      }
      return FormatFileText(content, EolChoice::Keep, FormatEngine::kFast, formatted,
                            FormatterLineRanges(content, AddedLines(base, content)));
    };
    if (options_.diff) {
      std::string content;
      const IoResult read = ReadWholeFile(working, content);
      std::string formatted;
      if (IoResult result = read.Ok() ? format(content, formatted) : read; !result.Ok()) {
        report.Problem("cannot read", file.path, result);
      } else if (utf16) {
        report.Warning(SkippedUtf16Message(file.path));
      } else if (formatted != content) {
        report.FoundChange();
        report.Output(UnifiedDiff(content, formatted, file.path));
      }
      return;
    }
    const bool rewritten = RewriteFileContent(working, file.path, format, report);
    if (utf16) report.Warning(SkippedUtf16Message(file.path));
    if (rewritten) report.Output(PrintedName(file.path, options_.nullTerminated));
  }

  // The staged content is formatted in git's own line numbers, which count it.
  void ReindentStaged(const ChangedFile& file, FileReport& report) {
    std::string content;
    std::string formatted;
    IoResult read = repository_.ReadStaged(file.path, content);
    if (read.Ok() && IsUtf16Content(content)) {
      report.Warning(SkippedUtf16Message(file.path));
      return;
    }
    if (read.Ok()) {
      read = FormatFileText(content, EolChoice::Keep, FormatEngine::kFast, formatted,
                            FormatterLineRanges(content, file.lines));
    }
    if (!read.Ok()) {
      report.Problem("cannot read", file.path, read);
      return;
    }
    if (formatted == content) return;
    if (options_.diff) {
      report.FoundChange();
      report.Output(UnifiedDiff(content, formatted, file.path));
    } else if (Stage(file, formatted, report)) {
      report.Output(PrintedName(file.path, options_.nullTerminated));
    }
  }

  // Makes `formatted` the staged content of `file`, and writes it to the working file as a
  // checkout would. The working file is read first and must hold exactly what a checkout of
  // the staged content writes, so that nothing of it is lost; whatever git is told about it
  // (skip-worktree, assume-unchanged) changes nothing of that. It is then rewritten only while
  // it is still the file that was read.
  bool Stage(const ChangedFile& file, const std::string& formatted, FileReport& report) {
    std::string checkedOut;
    if (IoResult read = repository_.ReadCheckedOut(":0:" + file.path, file.path, checkedOut);
        !read.Ok()) {
      report.Problem("cannot read", file.path, read);
      return false;
    }
    FileRewrite rewrite;
    std::string working;
    if (IoResult located = rewrite.Locate(repository_.WorkingTreePath(file.path)); !located.Ok()) {
      report.Problem("cannot read", file.path, located);
      return false;
    }
    if (IoResult regular = rewrite.CheckRegularFile(); !regular.Ok()) {
      report.Problem("cannot rewrite", file.path, regular);
      return false;
    }
    if (IoResult read = rewrite.Read(working); !read.Ok()) {
      report.Problem("cannot read", file.path, read);
      return false;
    }
    if (working != checkedOut) {
      report.Problem("cannot write", file.path, IoResult::Failure(std::string(kUnstagedChanges)));
      return false;
    }
    IndexEntryFlags flags;
    std::string object;
    std::string newCheckedOut;
    IoResult prepared = repository_.EntryFlags(file.path, flags);
    if (prepared.Ok()) prepared = repository_.Store(formatted, object);
    if (prepared.Ok()) prepared = repository_.ReadCheckedOut(object, file.path, newCheckedOut);
    if (!prepared.Ok()) {
      report.Problem("cannot write", file.path, prepared);
      return false;
    }
    // The working file first, then the index; should staging fail (another git holds the
    // index, say), the working file gets its old text back. Of the two orders this one never
    // loses another program's save: each write of the working file is made only while it
    // holds what this program last saw, whereas the index, were it staged first and put back,
    // has no such check and could lose another git's staging. Ended between the two, by a
    // signal or a kill, it leaves the new text in the working file and the old in the index,
    // which the working file held before: nothing is lost either.
    const bool rewritten = newCheckedOut != working;
    if (rewritten && !ReplaceReadFile(rewrite, file.path, newCheckedOut, report)) return false;
    if (IoResult staged = repository_.StageObject(file.path, file.mode, object, flags);
        !staged.Ok()) {
      report.Problem("cannot stage", file.path, staged);
      if (rewritten) PutBack(file.path, newCheckedOut, working, report);
      return false;
    }
    staged_ = true;
    return true;
  }

  // Gives the working file `path`, rewritten with `written`, its text `old` again, unless
  // another program has saved it since.
  void PutBack(const std::string& path, const std::string& written, const std::string& old,
               FileReport& report) {
    FileRewrite rewrite;
    std::string now;
    IoResult read = rewrite.Locate(repository_.WorkingTreePath(path));
    if (read.Ok()) read = rewrite.CheckRegularFile();
    if (read.Ok()) read = rewrite.Read(now);
    if (!read.Ok()) {
      report.Problem("cannot put back the old text of", path, read);
    } else if (now != written) {
      report.Problem(NameInMessage(path) + " changed after it was rewritten; left as it is");
    } else {
      ReplaceReadFile(rewrite, path, old, report);
    }
  }

  const GitTabrosaOptions& options_;
  const GitRepository& repository_;
  bool staged_ = false;
};

std::string_view FileName(std::string_view path) {
  return path.substr(path.rfind('/') + 1);
}

int Reindent(const GitTabrosaOptions& options, const StandardStreams& streams) {
  GitRepository repository;
  std::string base;
  std::vector<ChangedFile> files;
  std::vector<std::string> unmerged;
  IoResult found = repository.Open();
  if (found.Ok()) found = repository.ResolveBase(options.commit, base);
  if (found.Ok()) found = repository.ChangedFiles(base, options.staged, options.pathspecs, files);
  if (found.Ok()) found = repository.UnmergedPaths(options.pathspecs, unmerged);
  if (!found.Ok()) {
    ProgramMessages(kGitTabrosaName, streams).Say(found.Reason());
    return kExitFailure;
  }
  RunOutcome outcome(kGitTabrosaName);
  // Conflict markers are no code to indent: indented, `git diff --check` would miss them.
  FileReport skipped;
  for (const std::string& path : unmerged) {
    if (options.extensions.Matches(FileName(path))) {
      skipped.Warning(SkippedMessage(path, "it has unresolved merge conflicts"));
    }
  }
  outcome.Show(skipped, streams);
  ChangedLinesFormatter formatter(options, repository);
  for (const ChangedFile& file : files) {
    // A file whose change only removes lines has nothing to re-indent.
    if (file.IsRegularFile() && !file.lines.empty() &&
        options.extensions.Matches(FileName(file.path)) &&
        !std::binary_search(unmerged.begin(), unmerged.end(), file.path)) {
      outcome.Show(formatter.Reindent(file), streams);
      if (outcome.OutputBroken()) break;
    }
  }
  if (formatter.Staged()) repository.Refresh();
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
      ProgramMessages(kGitTabrosaName, streams)
          .Say(command.error.message + "\nTry 'git tabrosa --help' for more information.");
      return kExitFailure;
    case CommandAction::Format:
      break;
  }
  return Reindent(command.options, streams);
}

}  // namespace tabrosa::cli
