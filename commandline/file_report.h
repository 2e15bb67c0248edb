// What formatting one file gave, its output and its messages in the order they came, held
// until the file's turn to be shown: files formatted side by side still print as one after
// the other. A report that knows its turn (ItemTurn) writes straight through once it has come,
// so a file's output of any size needs no more memory than a piece of it.
#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commandline/standard_streams.h"
#include "engine/text_sink.h"
#include "fileio/file_io.h"
#include "runner/item_turn.h"

namespace tabrosa::cli {

// Items that the reports of a run write to standard output as one list, such as SARIF's
// results: a separator goes between two items, whichever files they come from. Which item
// is the run's first is known only when it is written, in the order of the files.
class OutputList {
 public:
  explicit OutputList(std::string separator) : separator_(std::move(separator)) {}

  // What goes before the item about to be written: nothing before the run's first.
  std::string_view SeparatorBefore() {
    return started_.exchange(true) ? std::string_view(separator_) : std::string_view();
  }
  const std::string& Separator() const { return separator_; }

 private:
  std::string separator_;
  std::atomic<bool> started_{false};
};

class FileReport {
 public:
  // Holds everything until RunOutcome::Show.
  FileReport() = default;
  // Writes to `streams` (messages headed by `program`) whenever `turn` says its turn has come,
  // and holds what comes before.
  FileReport(ItemTurn& turn, const StandardStreams& streams, std::string_view program);
  FileReport(FileReport&&) = default;
  FileReport& operator=(FileReport&&) = default;
  FileReport(const FileReport&) = delete;
  FileReport& operator=(const FileReport&) = delete;

  // Text for standard output.
  void Output(std::string text);
  // A piece of the text for standard output. False when no more is wanted: the run stops, or
  // standard output cannot be written.
  bool OutputPiece(std::string_view piece);
  // An item of `list` for standard output, after the list's separator unless it is the run's
  // first item. False as for OutputPiece.
  bool OutputListItem(OutputList& list, std::string_view item);
  // "<what> '<file>': <reason>" for standard error; the run fails.
  void Problem(std::string_view what, std::string_view file, const IoResult& result);
  void Problem(std::string message);
  // A message for standard error that does not make the run fail.
  void Warning(std::string message);
  void FoundChange() { wouldChange_ = true; }

  // The bytes it holds, while it waits for its turn.
  std::size_t HeldBytes() const;

 private:
  friend class RunOutcome;

  struct Piece {
    bool isMessage = false;
    std::string text;
    // For the first item of a list this report gives, when it came before the turn: the list
    // whose separator goes before the text, if another item came before it.
    OutputList* list = nullptr;
  };

  bool Put(bool isMessage, std::string_view text, OutputList* list = nullptr);
  // Writes the pieces held, in order; false when standard output failed.
  bool WriteHeld();
  // Writes one piece to `streams`; false when standard output failed, which is then reported.
  static bool WritePiece(const Piece& piece, std::string_view program,
                         const StandardStreams& streams);

  std::vector<Piece> pieces_;
  bool failed_ = false;
  bool wouldChange_ = false;
  bool listItemPut_ = false;
  // For a report that writes through:
  ItemTurn* turn_ = nullptr;
  StandardStreams streams_;
  std::string_view program_;
  bool turnCame_ = false;
  std::size_t heldByTurn_ = 0;  // bytes held with the turn's leave
  bool stopped_ = false;        // no more is wanted
  bool outputBroken_ = false;
};

// A sink that hands each piece to a report's standard output.
class ReportOutput final : public TextSink {
 public:
  explicit ReportOutput(FileReport& report) : report_(report) {}
  bool Take(std::string_view piece) override { return report_.OutputPiece(piece); }

 private:
  FileReport& report_;
};

// What the files gave so far.
class RunOutcome {
 public:
  // Messages start with the name of `program`.
  explicit RunOutcome(std::string_view program) : program_(program) {}

  // Writes the output and messages of `report` that it still holds and takes in its result.
  void Show(const FileReport& report, const StandardStreams& streams);

  // Standard output cannot be written: there is no point in going on.
  bool OutputBroken() const { return outputBroken_; }
  int ExitStatus() const;

 private:
  std::string_view program_;
  bool failed_ = false;
  bool wouldChange_ = false;
  bool outputBroken_ = false;
};

}  // namespace tabrosa::cli
