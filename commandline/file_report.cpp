#include "commandline/file_report.h"

#include "commandline/command_report.h"

namespace tabrosa::cli {

namespace {

// Once its turn has come, a report still gathers small pieces up to this size before it
// writes them: a write for each line of a diff would cost more than the lines.
constexpr std::size_t kWriteSize = 64 * 1024;

// Writes one piece of output or message to `streams`; false when standard output failed,
// which is then reported.
bool WriteText(bool isMessage, std::string_view text, std::string_view program,
               const StandardStreams& streams) {
  const ProgramMessages messages(program, streams);
  if (isMessage) {
    messages.Say(text);
    return true;
  }
  if (IoResult written = WriteAll(streams.out, text); !written.Ok()) {
    messages.FileProblem("cannot write", "standard output", written);
    return false;
  }
  return true;
}

}  // namespace

FileReport::FileReport(ItemTurn& turn, const StandardStreams& streams, std::string_view program)
    : turn_(&turn), streams_(streams), program_(program) {}

void FileReport::Output(std::string text) {
  Put(false, text);
}

bool FileReport::OutputPiece(std::string_view piece) {
  return Put(false, piece);
}

bool FileReport::OutputListItem(OutputList& list, std::string_view item) {
  // After this report's first item, any other is not the run's first.
  if (listItemPut_) return Put(false, list.Separator() + std::string(item));
  listItemPut_ = true;
  return Put(false, item, &list);
}

void FileReport::Problem(std::string_view what, std::string_view file, const IoResult& result) {
  Problem(FileProblemMessage(what, file, result.Reason()));
}

void FileReport::Problem(std::string message) {
  Warning(std::move(message));
  failed_ = true;
}

void FileReport::Warning(std::string message) {
  Put(true, message);
}

bool FileReport::Put(bool isMessage, std::string_view text, OutputList* list) {
  if (stopped_) return false;
  if (turn_ != nullptr && !turnCame_) {
    switch (turn_->Hold(text.size())) {
      case ItemTurn::Holding::kHold:
        heldByTurn_ += text.size();
        break;
      case ItemTurn::Holding::kStopped:
        stopped_ = true;
        return false;
      case ItemTurn::Holding::kTurnCame:
        turnCame_ = true;
        break;
    }
  }
  // Once the turn has come, every item before this one has been written.
  std::string separated;
  if (list != nullptr && turnCame_) {
    separated = std::string(list->SeparatorBefore()) + std::string(text);
    text = separated;
    list = nullptr;
  }
  // Output that follows output joins its piece: a diff comes in many small ones. An item
  // whose separator is not yet known starts a piece of its own.
  if (!isMessage && list == nullptr && !pieces_.empty() && !pieces_.back().isMessage) {
    pieces_.back().text += text;
  } else {
    pieces_.push_back({isMessage, std::string(text), list});
  }
  if (turnCame_ && (isMessage || pieces_.back().text.size() >= kWriteSize) && !WriteHeld()) {
    return false;
  }
  return true;
}

bool FileReport::WriteHeld() {
  std::vector<Piece> pieces = std::move(pieces_);
  pieces_.clear();
  const std::size_t held = heldByTurn_;
  heldByTurn_ = 0;
  for (const Piece& piece : pieces) {
    if (!WritePiece(piece, program_, streams_)) {
      failed_ = true;
      outputBroken_ = true;
      stopped_ = true;
      break;
    }
  }
  if (held > 0) turn_->Released(held);
  return !stopped_;
}

bool FileReport::WritePiece(const Piece& piece, std::string_view program,
                            const StandardStreams& streams) {
  // Pieces are written in the order of the files: whether an item came before is known now.
  if (piece.list != nullptr && !WriteText(false, piece.list->SeparatorBefore(), program, streams)) {
    return false;
  }
  return WriteText(piece.isMessage, piece.text, program, streams);
}

std::size_t FileReport::HeldBytes() const {
  std::size_t bytes = 0;
  for (const Piece& piece : pieces_) bytes += piece.text.size();
  return bytes;
}

void RunOutcome::Show(const FileReport& report, const StandardStreams& streams) {
  failed_ = failed_ || report.failed_;
  wouldChange_ = wouldChange_ || report.wouldChange_;
  outputBroken_ = outputBroken_ || report.outputBroken_;
  if (outputBroken_) return;
  for (const FileReport::Piece& piece : report.pieces_) {
    if (!FileReport::WritePiece(piece, program_, streams)) {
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
