// What the formatting requests find in a document: each line whose leading spaces change,
// with what the rest of the line is, so that the edits can cover only those spaces, or a
// run of such lines at once. Every line takes the indentation that formatting the whole
// text gives it, whichever lines are asked for.
//
// The formatter's result is compared with the text line by line as it is made, and stopped
// after the last line asked for: nothing of the result is held, so memory follows the
// document, and a range costs what the text up to its end costs.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tabrosa-lsp/position_encoding.h"
#include "tabrosa-lsp/text_document.h"

namespace tabrosa::lsp {

// One line that formatting changes. The views are of the text formatted: they live as long
// as it does, unchanged.
struct LineFix {
  std::size_t line = 0;       // counted from 0
  std::size_t character = 0;  // where its leading spaces start: behind a byte-order mark
  std::size_t spaces = 0;     // the leading spaces it has
  std::size_t wantedSpaces = 0;
  std::string_view rest;       // the line behind its leading spaces, without its break
  std::string_view lineBreak;  // "\r\n", "\n", "\r", or empty for a last line without one
  // The break it gets: its own, but in whole-document formatting the text's first kind,
  // and one for a last line without.
  std::string_view wantedLineBreak;

  bool BreakChanges() const { return wantedLineBreak != lineBreak; }
};

// Formatting was stopped before it was done.
struct Stopped {};

// The lines, or why there are none.
using FixesOrProblem = std::variant<std::vector<LineFix>, std::string, Stopped>;

// Asked between the pieces the engine hands on: true stops formatting, which then answers
// Stopped.
using StopCheck = std::function<bool()>;

// Every line of `text`, as tabrosa-format writes the file: leading spaces, and line breaks
// made all of the first break's kind, the last line's included.
FixesOrProblem FormatDocument(std::string_view text, PositionEncoding encoding,
                              const StopCheck& stop = {});

// The leading spaces of lines `first` to `last` of `text`, both included, counted from 0;
// no line break changes.
FixesOrProblem FormatLines(std::string_view text, std::size_t first, std::size_t last,
                           PositionEncoding encoding, const StopCheck& stop = {});

// After a character was typed on line `line` of `document`: that line; with `lineBreak`, the
// one before it too. A blank new line gets the indentation that code typed there would get
// (a word stands on it while it is formatted, and is taken away again).
FixesOrProblem FormatOnType(TextDocument& document, std::size_t line, bool lineBreak,
                            PositionEncoding encoding, const StopCheck& stop = {});

}  // namespace tabrosa::lsp
