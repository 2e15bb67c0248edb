// The pass's working copy of the text's lines: views of the caller's text, each with the
// indentation of its last write.
//
// Every write the pass makes is "new indentation + the line without its leading spaces", so a
// line is kept as its place in the text and the indentation written; nothing is copied per line
// and the result is made once at the end, a piece at a time. A line's place is only where it ends:
// it starts behind the line break of the line before. Units run to millions of lines, and every
// byte kept per line is memory the system must hand out page by page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text_sink.h"

namespace tabrosa::fast {

// The size of the pieces the result is handed on in: large enough that handing one on costs
// little beside making it, small enough to stay in the processor's caches.
inline constexpr std::size_t kPieceSize = 64 * 1024;

class TWorkLines {
 public:
  // The lines of `text`, split as the editor splits them (see text_lines.h). They view
  // `text`, which must outlive every use of them.
  explicit TWorkLines(std::string_view text);

  std::ptrdiff_t Count() const { return static_cast<std::ptrdiff_t>(ends_.size()); }
  // Line i as the text holds it.
  std::string_view Original(std::ptrdiff_t i) const {
    const std::size_t start = Start(static_cast<std::size_t>(i));
    return text_.substr(start, ends_[static_cast<std::size_t>(i)] - start);
  }
  // How many bytes of the text follow line i.
  std::size_t BytesAfter(std::ptrdiff_t i) const {
    return text_.size() - ends_[static_cast<std::size_t>(i)];
  }
  // Line i becomes `level` spaces (none for a level below 1) followed by the line without its
  // leading spaces.
  void Write(std::ptrdiff_t i, long long level);

  // Every line as it stands now, followed by `lineBreak`, the last one included, handed to
  // `sink` in pieces of `pieceSize` bytes (at least 1) or fewer; a line longer than a piece
  // comes in several. False when the sink stopped it.
  bool WriteTo(std::string_view lineBreak, TextSink& sink,
               std::size_t pieceSize = kPieceSize) const;
  // The same text whole.
  std::string Text(std::string_view lineBreak) const;

 private:
  static constexpr long long kNotWritten = -1;

  // Line i without the spaces its write replaces, and the spaces written before it.
  std::string_view Body(std::size_t i) const;
  std::size_t Indent(std::size_t i) const {
    return indent_[i] == kNotWritten ? 0 : static_cast<std::size_t>(indent_[i]);
  }

  // Where line i starts: behind the CR LF, CR or LF that ends the line before.
  std::size_t Start(std::size_t i) const {
    if (i == 0) return 0;
    const std::size_t end = ends_[i - 1];
    return end + (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n' ? 2 : 1);
  }

  std::string_view text_;
  std::vector<std::size_t> ends_;  // where each line ends, its break not included
  std::vector<long long> indent_;  // kNotWritten, or the spaces before the trimmed line
};

}  // namespace tabrosa::fast
