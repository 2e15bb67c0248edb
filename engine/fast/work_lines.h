// The pass's working copy of the editor's lines.
//
// Every write the formatter makes is "new indentation + the line without its leading spaces",
// so a line is kept as its original text plus the indentation of its last write; nothing is
// copied per line and the result is assembled once at the end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tabrosa::fast {

class TWorkLines {
 public:
  // Takes a copy of `text` and splits it as the editor does (see SplitLines).
  void Assign(std::string_view text);
  // The same without the copy: the lines view `text`, which must outlive every use of them.
  void Borrow(std::string_view text);
  void Clear();

  std::ptrdiff_t Count() const { return static_cast<std::ptrdiff_t>(spans_.size()); }
  // Line i as it stands now.
  std::string Line(std::ptrdiff_t i) const;
  // Line i as it was assigned.
  std::string_view Original(std::ptrdiff_t i) const {
    const Span& span = spans_[static_cast<std::size_t>(i)];
    return std::string_view(Data() + span.offset, span.length);
  }
  // How many bytes after the end of Original(i) may be read.
  std::size_t ReadableAfter(std::ptrdiff_t i) const {
    const Span& span = spans_[static_cast<std::size_t>(i)];
    return readable_ - span.offset - span.length;
  }
  // Line i becomes IndentString(level) followed by TrimLeadingSpaces(line i).
  void Write(std::ptrdiff_t i, long long level);

  // Every line followed by `eol`, the last one included.
  std::string Text(std::string_view eol = "\r\n") const;
  void AppendLine(std::string& out, std::ptrdiff_t i) const;

 private:
  struct Span {
    std::size_t offset;
    std::size_t length;
  };
  static constexpr long long kNotWritten = -1;

  void Split(std::string_view text);
  const char* Data() const { return borrowed_ != nullptr ? borrowed_ : copy_.data(); }

  std::string copy_;  // the text and padding, unless it is borrowed
  const char* borrowed_ = nullptr;
  std::size_t readable_ = 0;  // bytes of the text and the padding after it
  std::vector<Span> spans_;
  std::vector<long long> indent_;  // kNotWritten, or the spaces before the trimmed line
  long long writtenIndent_ = 0;    // the sum of the written indent_ values
};

}  // namespace tabrosa::fast
