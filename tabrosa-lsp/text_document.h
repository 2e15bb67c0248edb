// A document the client has open: its text as the client's buffer holds it (UTF-8, saved or
// not), changed by the edits the client sends.
//
// Lines are split as the protocol splits them, at CR LF, a lone CR or a lone LF; unlike the
// formatter's, a break at the very end starts one more, empty line, where the cursor can be.
//
// A change costs what it changes, not what the document holds: the text keeps a gap where it
// was last changed, and the starts of its lines are kept up to date beside it, so that a
// position is found without reading the lines above it and a change moves only the bytes
// and line starts between it and the one before. A client's echo of a whole-buffer format,
// thousands of changes in a row from top to bottom or from bottom to top, moves each byte
// once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The offsets where the lines of a text start, line 0's (0) first. Those in front of the gap
// are counted from the start of the text, those behind it from its end, so that a change in
// front of them leaves them right.
class LineStarts {
 public:
  // The starts of the lines of `text`.
  void Reset(std::string_view text);
  std::size_t Count() const { return starts_.size() - (gapEnd_ - gapStart_); }
  // The start of line `line` (< Count()) in a text of `textSize` bytes.
  std::size_t At(std::size_t line, std::size_t textSize) const;
  // The line that holds `offset`: the last one that starts at or before it.
  std::size_t LineOf(std::size_t offset, std::size_t textSize) const;
  // Lines `first` to `end` (not included) start elsewhere now, at `starts`, in a text that was
  // `oldSize` bytes and is now `newSize`; the lines after them start where they did,
  // counted from the end.
  void Replace(std::size_t first, std::size_t end, const std::vector<std::size_t>& starts,
               std::size_t oldSize, std::size_t newSize);

 private:
  void MoveGap(std::size_t to, std::size_t textSize);
  void MakeRoom(std::size_t count);

  std::vector<std::size_t> starts_;
  std::size_t gapStart_ = 0;
  std::size_t gapEnd_ = 0;
};

class TextDocument {
 public:
  TextDocument(std::string text, std::int64_t version);

  // The whole text in one piece; it stays valid until the next change. (The gap moves to the
  // end for it: the text stays as it is.)
  std::string_view Text() const;
  std::size_t Size() const { return buffer_.size() - (gapEnd_ - gapStart_); }
  // The number of lines as the protocol counts them: one more than its breaks.
  std::size_t LineCount() const { return lines_.Count(); }
  // The bytes of line `line` (counted from 0), without its break, valid until the next
  // change; none past the last line.
  std::optional<std::string_view> Line(std::size_t line) const;
  // The byte offset of `position`. A line past the last is the end of the text; a character
  // past the end of its line is the end of that line, before its break; one inside a
  // character (half a surrogate pair) is that character's start.
  std::size_t OffsetOf(Position position, PositionEncoding encoding) const;

  std::int64_t Version() const { return version_; }
  void SetVersion(std::int64_t version) { version_ = version; }

  // Replaces the text in `range` with `newText`; a range that ends before it starts is taken
  // the other way round.
  void Replace(const Range& range, std::string_view newText, PositionEncoding encoding);
  // Replaces the bytes `from` to `to` (not included; both no more than Size()) with `newText`.
  void ReplaceBytes(std::size_t from, std::size_t to, std::string_view newText);
  // The whole text, as a change without a range sends it.
  void ReplaceAll(std::string text);

 private:
  char At(std::size_t offset) const {
    return buffer_[offset < gapStart_ ? offset : offset + (gapEnd_ - gapStart_)];
  }
  bool StartsLine(std::size_t offset) const;
  // The bytes from `from` to `to` in one piece (the gap moves out of them if need be).
  std::string_view View(std::size_t from, std::size_t to) const;
  std::size_t LineEnd(std::size_t line) const;
  void MoveGap(std::size_t to) const;
  void MakeRoom(std::size_t bytes);

  // The text, with the gap in it: reading it in one piece moves the gap, not the text.
  mutable std::string buffer_;
  mutable std::size_t gapStart_ = 0;
  mutable std::size_t gapEnd_ = 0;
  LineStarts lines_;
  std::int64_t version_ = 0;
};

}  // namespace tabrosa::lsp
