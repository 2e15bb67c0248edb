// Which lines formatting changes, and how: the lines of a text and of the formatter's result
// for it, side by side. The formatter changes only leading spaces and line breaks, so that is
// all a change can be. Reports (--check --report) and the language server's edits read it.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/text_sink.h"

namespace tabrosa {

struct LineChange {
  std::size_t index = 0;  // of the line, counted from 0
  std::size_t spaces = 0;
  std::size_t wantedSpaces = 0;
  // The line's break as it is and as formatting writes it: "\r\n", "\n", "\r", or empty for a
  // last line without one.
  std::string_view lineBreak;
  std::string_view wantedLineBreak;
  // The line as it is, without its break.
  std::string_view line = {};

  bool IndentationChanges() const { return spaces != wantedSpaces; }
};

// The lines of `original` that differ in the formatter's result for it (or a part of it, as
// --lines takes), found as the result comes, piece by piece: each change is handed on as soon
// as its line has ended, and nothing of the result is held, however long its lines. Lines
// are split as the formatter splits them; a line that the result lacks counts as unchanged.
class LineChangeFinder final : public TextSink {
 public:
  // Takes each change in order; answers false when it wants no more. `original` must outlive
  // the finder.
  using OnChange = std::function<bool(const LineChange& change)>;

  LineChangeFinder(std::string_view original, OnChange onChange);

  bool Take(std::string_view piece) override;
  // The result has ended: its last line, if it has no break, is compared too. False when the
  // changes were not all wanted.
  bool Finish();

 private:
  // Moves on to the original's next line, if it has one.
  void NextOriginalLine();
  void EndLine(std::string_view wantedBreak);

  std::string_view original_;
  OnChange onChange_;
  std::size_t nextOriginal_ = 0;  // where the original's next line starts
  bool haveOriginal_ = false;     // the original has a line `index_`
  std::string_view originalLine_;
  std::string_view originalBreak_;
  std::size_t originalSpaces_ = 0;
  // The result's line `index_`, so far:
  std::size_t index_ = 0;
  std::size_t length_ = 0;  // its bytes so far, its break not counted
  std::size_t spaces_ = 0;
  bool inSpaces_ = true;  // nothing but spaces so far
  bool differs_ = false;  // its bytes so far are not the original line's
  bool afterCr_ = false;  // the piece before ended with a CR, which may start a CR LF
  bool wanted_ = true;    // onChange wants more
};

// The changes of the whole result `formatted`, at once.
std::vector<LineChange> ChangedLines(std::string_view original, std::string_view formatted);

// The number of leading spaces of `line`: character 32 only, as the formatter counts them.
std::size_t LeadingSpaces(std::string_view line);

}  // namespace tabrosa
