#include "project_command.h"

#include <filesystem>
#include <system_error>

#include "byte_order_mark.h"
#include "command_report.h"
#include "file_text_format.h"
#include "project_batch.h"
#include "project_folder.h"
#include "text_lines.h"

namespace tabrosa::cli {

namespace {

// One file's text at a time, formatted as the command formats a file. Status panels and
// redraws have no place on a command line.
class FileTextEditor final : public BatchEditor {
 public:
  explicit FileTextEditor(EolChoice eol) : eol_(eol) {}

  void LoadFileContent(std::string_view content) override { text_.assign(content); }
  std::size_t LineCount() const override {
    return SplitLines(SplitByteOrderMark(text_).body).size();
  }
  void SetStatusPanel(int, const std::string&) override {}
  void RedrawNow() override {}
  void FormatText() override { text_ = FormatFileText(text_, eol_); }
  IoResult ContentForSaving(std::string& content) const override {
    content = text_;
    return IoResult::Success();
  }

 private:
  EolChoice eol_;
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
  return "cannot write";
}

}  // namespace

int FormatProject(const FormatOptions& options, const StandardStreams& streams) {
  const std::string& folder = options.projectFolder;
  // A mistyped folder would otherwise be created along with its output folder.
  std::error_code error;
  const auto status = std::filesystem::status(folder, error);
  if (!error && !std::filesystem::is_directory(status)) {
    error = std::make_error_code(std::errc::not_a_directory);
  }
  if (error) {
    ReportFileProblem(streams, "cannot read folder", folder, IoResult::Failure(error.message()));
    return kExitFailure;
  }

  FileTextEditor editor(options.eol);
  IoResult listed = IoResult::Success();
  const auto failure = RunProjectBatch(folder, AllTicked(ScanFolder(folder)), editor,
                                       [&](const std::string& result) {
                                         if (listed.Ok())
                                           listed = WriteAll(streams.out, result + "\n");
                                       });
  if (!listed.Ok()) ReportFileProblem(streams, "cannot write", "standard output", listed);
  if (failure) {
    std::string reason = failure->reason;
    if (failure->kind == BatchFailureKind::OutputIsSourceFolder) reason += "; nothing was written";
    ReportFileProblem(streams, FailureVerb(failure->kind), failure->path,
                      IoResult::Failure(reason));
  }
  return failure || !listed.Ok() ? kExitFailure : kExitSuccess;
}

}  // namespace tabrosa::cli
