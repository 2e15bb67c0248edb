/*
 * Runs the project batch on one folder and turns its outcome into printed paths, messages and an
 * exit status. The folder is checked first, then its sorted names go to RunProjectBatch with a
 * FileTextEditor, which holds one decoded file and its formatted result. A callback prints the
 * path of each result, and a failure to print is kept until the batch is over. Either that failure
 * or one of the batch makes the exit status a failure.
 */
#include "tabrosa-format/project_command.h"

#include <algorithm>

#include <optional>

#include "commandline/command_report.h"
#include "commandline/printed_name.h"
#include "fileio/file_status.h"
#include "formatting/file_text_format.h"
#include "project/project_batch.h"
#include "project/project_folder.h"
#include "tabrosa-format/program_name.h"
#include "textfile/decoded_file.h"

namespace tabrosa::cli {

namespace {

// One file at a time, decoded once on loading and formatted as the command formats a file.
class FileTextEditor final : public BatchEditor {
 public:
  FileTextEditor(EolChoice eol, FormatEngine engine) : eol_(eol), engine_(engine) {}

  IoResult LoadFileContent(std::string_view content) override {
    DecodedFile file;
    if (DecodeResult decoded = file.DecodeKept(std::string(content)); !decoded.Ok()) {
      return IoResult::Failure(decoded.Reason());
    }
    // Replaced only after decoding succeeded: a failed load leaves the previous file and its
    // result as they were.
    file_ = std::move(file);
    // A result belongs to the file it was made from; kept, it would be saved as the content of the
    // file just loaded.
    formatted_.reset();
    return IoResult::Success();
  }
  IoResult FormatText() override {
    formatted_ = FormatDecodedFile(file_, eol_, engine_);
    return IoResult::Success();
  }
  IoResult ContentForSaving(std::string& content) const override {
    // Without a formatted result, the loaded text is encoded again as it stands.
    content = formatted_ ? *formatted_ : file_.Encode(std::string(file_.Text()));
    return IoResult::Success();
  }

 private:
  EolChoice eol_;
  FormatEngine engine_;
  DecodedFile file_;
  std::optional<std::string> formatted_;
};

std::string_view FailureVerb(BatchFailureKind kind) {
  switch (kind) {
    case BatchFailureKind::OutputFolderRefused:
      return "refusing to write into";
    case BatchFailureKind::CannotCreateOutputFolder:
      return "cannot create folder";
    case BatchFailureKind::CannotRead:
      return "cannot read";
    case BatchFailureKind::CannotFormat:
      return "cannot format";
    case BatchFailureKind::CannotWrite:
      break;
  }
  return "cannot write";
}

}  // namespace

int FormatProject(const CommandOptions& options, const StandardStreams& streams) {
  const ProgramMessages messages(kProgramName, streams);
  const std::string& folder = options.projectFolder;
  // A mistyped folder would otherwise be created along with its output folder.
  if (IoResult found = FindFolder(folder); !found.Ok()) {
    messages.FileProblem("cannot read folder", folder, found);
    return kExitFailure;
  }

  // In bytewise order of their names, as the command walks folders, so that every system
  // lists the results alike; the Project window shows the system's own order.
  std::vector<std::string> names = ScanFolder(folder);
  std::sort(names.begin(), names.end());
  FileTextEditor editor(options.eol, options.engine);
  // Keeps the first failure to print. Later paths are then no longer printed, but the callback
  // returns nothing, so it cannot tell the batch to stop, and losses are still reported.
  IoResult listed = IoResult::Success();
  const auto failure = RunProjectBatch(
      folder, AllTicked(names), editor, nullptr,
      [&](const std::string& result, const IoResult& written) {
        messages.Loss(result, written);
        if (listed.Ok()) {
          listed = WriteAll(streams.out, PrintedName(result, options.nullTerminated));
        }
      });
  if (!listed.Ok()) messages.FileProblem("cannot write", "standard output", listed);
  if (failure) {
    std::string reason = failure->reason;
    if (failure->kind == BatchFailureKind::OutputFolderRefused) reason += "; nothing was written";
    messages.FileProblem(FailureVerb(failure->kind), failure->path, IoResult::Failure(reason));
  }
  // The condition is the whole "failure || !listed.Ok()", since ?: binds more loosely than ||.
  return failure || !listed.Ok() ? kExitFailure : kExitSuccess;
}

}  // namespace tabrosa::cli
