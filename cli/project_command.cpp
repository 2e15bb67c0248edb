/*
 * Formats a project folder as a batch and prints one line for each result the batch hands over.
 * FormatProject checks the folder, then gives RunProjectBatch the scanned files and a
 * FileTextEditor, which holds the text between loading, formatting and saving. A batch failure and
 * a failed listing are tracked apart, and either one makes the command fail.
 */
#include "project_command.h"

#include <filesystem>
#include <system_error>

#include "command_report.h"
#include "file_text_format.h"
#include "project_batch.h"
#include "project_folder.h"

namespace tabrosa::cli {

namespace {

// One file's text at a time, formatted as the command formats a file.
class FileTextEditor final : public BatchEditor {
 public:
  FileTextEditor(EolChoice eol, FormatEngine engine) : eol_(eol), engine_(engine) {}

  void LoadFileContent(std::string_view content) override { text_.assign(content); }
  // The argument is a view of text_, which stays valid because FormatFileText builds a separate
  // string before the assignment replaces the old one.
  void FormatText() override { text_ = FormatFileText(text_, eol_, engine_); }
  IoResult ContentForSaving(std::string& content) const override {
    content = text_;
    return IoResult::Success();
  }

 private:
  EolChoice eol_;
  FormatEngine engine_;
  std::string text_;
};

std::string_view FailureVerb(BatchFailureKind kind) {
  switch (kind) {
    case BatchFailureKind::OutputIsSourceFolder:
      return "refusing to write into";
    case BatchFailureKind::CannotRead:
      return "cannot read";
    case BatchFailureKind::CannotWrite:
      break;
  }
  // Reached by CannotWrite, and it also gives the function a result after the switch.
  return "cannot write";
}

}  // namespace

int FormatProject(const CommandOptions& options, const StandardStreams& streams) {
  const std::string& folder = options.projectFolder;
  // A mistyped folder would otherwise be created along with its output folder.
  std::error_code error;
  const auto status = std::filesystem::status(folder, error);
  // An ordinary file has a status without any error, so the error is set by hand and reported
  // below like the others.
  if (!error && !std::filesystem::is_directory(status)) {
    error = std::make_error_code(std::errc::not_a_directory);
  }
  if (error) {
    ReportFileProblem(streams, "cannot read folder", folder, IoResult::Failure(error.message()));
    return kExitFailure;
  }

  FileTextEditor editor(options.eol, options.engine);
  IoResult listed = IoResult::Success();
  const auto failure = RunProjectBatch(folder, AllTicked(ScanFolder(folder)), editor, nullptr,
                                       [&](const std::string& result) {
                                         // After the first failed write nothing more is printed,
                                         // which keeps the first reason, but the batch itself
                                         // carries on.
                                         if (listed.Ok())
                                           listed = WriteAll(streams.out, result + "\n");
                                       });
  if (!listed.Ok()) ReportFileProblem(streams, "cannot write", "standard output", listed);
  if (failure) {
    std::string reason = failure->reason;
    // The addition tells the user that the refusal left no partial output behind.
    if (failure->kind == BatchFailureKind::OutputIsSourceFolder) reason += "; nothing was written";
    ReportFileProblem(streams, FailureVerb(failure->kind), failure->path,
                      IoResult::Failure(reason));
  }
  return failure || !listed.Ok() ? kExitFailure : kExitSuccess;
}

}  // namespace tabrosa::cli
