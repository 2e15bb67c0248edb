// A document the client has open: its text as the client's buffer holds it (UTF-8, saved or
// not), changed by the edits the client sends.
//
// Lines are split as the protocol splits them, at CR LF, a lone CR or a lone LF; unlike the
// formatter's, a break at the very end starts one more, empty line, where the cursor can be.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tabrosa-lsp/position_encoding.h"

namespace tabrosa::lsp {

struct Position {
  std::size_t line = 0;
  std::size_t character = 0;  // in units of the position encoding
};

struct Range {
  Position start;
  Position end;
};

// A line of a text: where it starts, and its length without its break.
struct LineSpan {
  std::size_t start = 0;
  std::size_t length = 0;
};

// The line `line` of `text`, counted from 0; none past the last one.
std::optional<LineSpan> LineAt(std::string_view text, std::size_t line);

// The number of lines of `text` as the protocol counts them: one more than its breaks.
std::size_t LineCount(std::string_view text);

// The byte offset of `position` in `text`. A line past the last is the end of the text; a
// character past the end of its line is the end of that line, before its break.
std::size_t OffsetOf(std::string_view text, Position position, PositionEncoding encoding);

class TextDocument {
 public:
  TextDocument(std::string text, std::int64_t version)
      : text_(std::move(text)), version_(version) {}

  const std::string& Text() const { return text_; }
  std::int64_t Version() const { return version_; }

  // Replaces the text in `range` with `newText`; a range that ends before it starts is taken
  // the other way round.
  void Replace(const Range& range, std::string_view newText, PositionEncoding encoding);
  // The whole text, as a change without a range sends it.
  void ReplaceAll(std::string text) { text_ = std::move(text); }
  void SetVersion(std::int64_t version) { version_ = version; }

 private:
  std::string text_;
  std::int64_t version_ = 0;
};

}  // namespace tabrosa::lsp
