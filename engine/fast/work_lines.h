// The pass's working copy of the text's lines: views of the caller's text, each with the
// indentation of its last write.
//
// Every write the pass makes is "new indentation + the line without its leading spaces", so a
// line is kept as its place in the text, its leading spaces counted once, and the indentation
// written; nothing is copied per line and the result is put together once at the end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tabrosa::fast {

class TWorkLines {
 public:
  // The lines of `text`, split as the editor splits them (see text_lines.h). They view
  // `text`, which must outlive every use of them.
  explicit TWorkLines(std::string_view text);

  std::ptrdiff_t Count() const { return static_cast<std::ptrdiff_t>(spans_.size()); }
  // Line i as the text holds it, without its leading spaces.
  std::string_view Unindented(std::ptrdiff_t i) const {
    const Span& span = spans_[static_cast<std::size_t>(i)];
    return text_.substr(span.offset + span.spaces, span.length - span.spaces);
  }
  // How many bytes of the text follow line i.
  std::size_t BytesAfter(std::ptrdiff_t i) const {
    const Span& span = spans_[static_cast<std::size_t>(i)];
    return text_.size() - span.offset - span.length;
  }
  // Line i becomes `level` spaces (none for a level below 1) followed by the line without its
  // leading spaces.
  void Write(std::ptrdiff_t i, long long level);

  // Every line as it stands now, followed by `lineBreak`, the last one included.
  std::string Text(std::string_view lineBreak) const;

 private:
  struct Span {
    std::size_t offset;
    std::size_t length;
    std::size_t spaces;  // the line's leading spaces
  };
  static constexpr long long kNotWritten = -1;

  std::string_view text_;
  std::vector<Span> spans_;
  std::vector<long long> indent_;  // kNotWritten, or the spaces before the trimmed line
  long long writtenIndent_ = 0;    // the sum of the written indent_ values
};

}  // namespace tabrosa::fast
