#include "file_report.h"

#include "command_report.h"

namespace tabrosa::cli {

void FileReport::Output(std::string text) {
  pieces_.push_back({false, std::move(text)});
}

void FileReport::Problem(std::string_view what, std::string_view file, const IoResult& result) {
  Problem(FileProblemMessage(what, file, result.Reason()));
}

void FileReport::Problem(std::string message) {
  Warning(std::move(message));
  failed_ = true;
}

void FileReport::Warning(std::string message) {
  pieces_.push_back({true, std::move(message)});
}

std::size_t FileReport::HeldBytes() const {
  std::size_t bytes = 0;
  for (const Piece& piece : pieces_) bytes += piece.text.size();
  return bytes;
}

void RunOutcome::Show(const FileReport& report, const StandardStreams& streams) {
  failed_ = failed_ || report.failed_;
  wouldChange_ = wouldChange_ || report.wouldChange_;
  for (const FileReport::Piece& piece : report.pieces_) {
    if (piece.isMessage) {
      ReportAs(program_, streams, piece.text);
    } else if (IoResult written = WriteAll(streams.out, piece.text); !written.Ok()) {
      ReportAs(program_, streams,
               FileProblemMessage("cannot write", "standard output", written.Reason()));
      failed_ = true;
      outputBroken_ = true;
      return;
    }
  }
}

int RunOutcome::ExitStatus() const {
  if (failed_) return kExitFailure;
  return wouldChange_ ? kExitWouldChange : kExitSuccess;
}

}  // namespace tabrosa::cli
