#include "tabrosa-lsp/text_document.h"

#include <algorithm>
#include <utility>

namespace tabrosa::lsp {

namespace {

// The offset just past the line break that ends at or after `from`, or npos at the end.
std::size_t NextLineStart(std::string_view text, std::size_t from) {
  const std::size_t lineBreak = text.find_first_of("\r\n", from);
  if (lineBreak == std::string_view::npos) return std::string_view::npos;
  const bool crLf =
      text[lineBreak] == '\r' && lineBreak + 1 < text.size() && text[lineBreak + 1] == '\n';
  return lineBreak + (crLf ? 2 : 1);
}

}  // namespace

std::optional<LineSpan> LineAt(std::string_view text, std::size_t line) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < line; ++i) {
    start = NextLineStart(text, start);
    if (start == std::string_view::npos) return std::nullopt;
  }
  const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
  return LineSpan{start, end - start};
}

std::size_t LineCount(std::string_view text) {
  std::size_t count = 1;
  for (std::size_t start = NextLineStart(text, 0); start != std::string_view::npos;
       start = NextLineStart(text, start)) {
    ++count;
  }
  return count;
}

std::size_t OffsetOf(std::string_view text, Position position, PositionEncoding encoding) {
  const std::optional<LineSpan> line = LineAt(text, position.line);
  if (!line) return text.size();
  return line->start +
         ByteColumn(text.substr(line->start, line->length), position.character, encoding);
}

void TextDocument::Replace(const Range& range, std::string_view newText,
                           PositionEncoding encoding) {
  std::size_t start = OffsetOf(text_, range.start, encoding);
  std::size_t end = OffsetOf(text_, range.end, encoding);
  if (end < start) std::swap(start, end);
  text_.replace(start, end - start, newText);
}

}  // namespace tabrosa::lsp
