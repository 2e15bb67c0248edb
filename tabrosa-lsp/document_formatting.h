// What the formatting requests answer for a document: for each line whose indentation
// changes, one edit that inserts or removes spaces at the start of the line. Nothing else of
// the line is touched, so the cursor, marks and folds behind the spaces move with the text.
// Every line takes the indentation that formatting the whole text gives it, whichever lines
// are asked for.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tabrosa-lsp/position_encoding.h"

namespace tabrosa::lsp {

struct IndentationEdit {
  std::size_t line = 0;       // counted from 0
  std::size_t character = 0;  // where the leading spaces start: behind a byte-order mark
  std::size_t removed = 0;    // spaces removed there
  std::size_t inserted = 0;   // spaces inserted there

  bool operator==(const IndentationEdit&) const = default;
};

// The edits, or why there are none.
using EditsOrProblem = std::variant<std::vector<IndentationEdit>, std::string>;

// Every line of `text`.
EditsOrProblem FormatDocument(std::string_view text, PositionEncoding encoding);

// Lines `first` to `last` of `text`, both included, counted from 0.
EditsOrProblem FormatLines(std::string_view text, std::size_t first, std::size_t last,
                           PositionEncoding encoding);

// After a character was typed on line `line`: that line; with `lineBreak`, the one before it
// too. A blank new line gets the indentation that code typed there would get.
EditsOrProblem FormatOnType(std::string_view text, std::size_t line, bool lineBreak,
                            PositionEncoding encoding);

}  // namespace tabrosa::lsp
