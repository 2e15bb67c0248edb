#include "tabrosa-lsp/document_formatting.h"

#include <limits>

#include "engine/format.h"
#include "formatting/line_changes.h"
#include "tabrosa-lsp/text_document.h"
#include "textfile/decoded_file.h"

namespace tabrosa::lsp {

namespace {

// Stands on a blank line while it is formatted: a plain word that opens and closes nothing,
// so the line is indented as code typed there would be.
constexpr std::string_view kPlaceholder = "tabrosaCursor";

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

EditsOrProblem FormatLines(std::string_view text, std::size_t first, std::size_t last,
                           PositionEncoding encoding) {
  DecodedFile file;
  if (DecodeResult decoded = file.Decode(text); !decoded.Ok()) return decoded.Reason();
  // A document is UTF-8, as the protocol sends it: a UTF-16 mark cannot start one.
  if (file.Mark() != ByteOrderMark::kNone && file.Mark() != ByteOrderMark::kUtf8) {
    return std::string("the document is not UTF-8");
  }
  // A byte-order mark stays in front of the first line, never indented.
  const std::size_t markWidth = CharacterCount(MarkBytes(file.Mark()), encoding);
  FormatOptions options;
  options.lineBreak = "\n";  // only leading spaces are compared
  const std::string formatted = FormatText(file.Text(), StoredKeywordLists(), options);
  std::vector<IndentationEdit> edits;
  for (const LineChange& change : ChangedLines(file.Text(), formatted)) {
    if (change.index < first || change.index > last || !change.IndentationChanges()) continue;
    IndentationEdit edit{change.index, change.index == 0 ? markWidth : 0, 0, 0};
    if (change.wantedSpaces > change.spaces) {
      edit.inserted = change.wantedSpaces - change.spaces;
    } else {
      edit.removed = change.spaces - change.wantedSpaces;
    }
    edits.push_back(edit);
  }
  return edits;
}

EditsOrProblem FormatDocument(std::string_view text, PositionEncoding encoding) {
  return FormatLines(text, 0, std::numeric_limits<std::size_t>::max(), encoding);
}

EditsOrProblem FormatOnType(std::string_view text, std::size_t line, bool lineBreak,
                            PositionEncoding encoding) {
  const std::size_t first = lineBreak && line > 0 ? line - 1 : line;
  const std::optional<LineSpan> span = LineAt(text, line);
  if (!lineBreak || !span) return FormatLines(text, first, line, encoding);
  const std::size_t end = span->start + span->length;
  if (!IsBlank(text.substr(span->start, span->length))) {
    return FormatLines(text, first, line, encoding);
  }
  // The placeholder goes behind the line's spaces: the edits, made for those spaces, fit the
  // text without it.
  std::string withPlaceholder(text.substr(0, end));
  withPlaceholder += kPlaceholder;
  withPlaceholder += text.substr(end);
  return FormatLines(withPlaceholder, first, line, encoding);
}

}  // namespace tabrosa::lsp
