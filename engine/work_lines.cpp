/*
 * Re-indents lines without editing them: the source text stays whole in text_, spans_ locates each
 * line in it, and indent_ holds the level last written for each line. Assign sets up all three
 * together, Write changes only a level, and the spaces are swapped when a line or the whole text
 * is produced.
 */
#include "work_lines.h"

#include "text_lines.h"

#include <algorithm>

namespace tabrosa {

void TWorkLines::Assign(std::string_view text) {
  text_.assign(text);
  const std::vector<std::string_view> lines = SplitLines(text_);
  spans_.resize(lines.size());
  // Stored as offsets into text_, so a span holds no pointer that a move or copy of the string
  // could leave dangling.
  for (std::size_t i = 0; i < lines.size(); ++i)
    spans_[i] = {static_cast<std::size_t>(lines[i].data() - text_.data()), lines[i].size()};
  indent_.assign(spans_.size(), kNotWritten);
}

void TWorkLines::Clear() {
  text_.clear();
  spans_.clear();
  indent_.clear();
}

std::string_view TWorkLines::Original(std::ptrdiff_t i) const {
  const Span& span = spans_[static_cast<std::size_t>(i)];
  return std::string_view(text_).substr(span.offset, span.length);
}

namespace {
std::string_view WithoutLeadingSpaces(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : line.substr(first);
}
}  // namespace

void TWorkLines::Write(std::ptrdiff_t i, long long level) {
  // A negative level counts as 0; a second Write to the same line replaces the first.
  indent_[static_cast<std::size_t>(i)] = level > 0 ? level : 0;
}

void TWorkLines::AppendLine(std::string& out, std::ptrdiff_t i) const {
  const long long indent = indent_[static_cast<std::size_t>(i)];
  if (indent == kNotWritten) {
    out += Original(i);
    return;
  }
  out.append(static_cast<std::size_t>(indent), ' ');
  // A written line of nothing but spaces comes out as exactly `indent` spaces.
  out += WithoutLeadingSpaces(Original(i));
}

std::string TWorkLines::Line(std::ptrdiff_t i) const {
  std::string line;
  AppendLine(line, i);
  return line;
}

std::string TWorkLines::Text(std::string_view eol) const {
  // Sized for the worst case (no leading spaces removed), filled in place, then cut.
  std::size_t bound = 0;
  // For "  x" at level 4 with a one-byte `eol` the bound is 3 + 1 + 4 = 8; 4 + 1 + 1 = 6 bytes are
  // filled and the resize drops the other 2.
  for (std::size_t i = 0; i < spans_.size(); ++i)
    bound += spans_[i].length + eol.size() + static_cast<std::size_t>(std::max(indent_[i], 0ll));
  std::string text(bound, '\0');
  char* out = text.data();
  for (std::ptrdiff_t i = 0; i < Count(); ++i) {
    std::string_view line = Original(i);
    const long long indent = indent_[static_cast<std::size_t>(i)];
    if (indent != kNotWritten) {
      line = WithoutLeadingSpaces(line);
      out = std::fill_n(out, indent, ' ');
    }
    out = std::copy(line.begin(), line.end(), out);
    // The last line gets `eol` too, whether or not the source ended with a break.
    out = std::copy(eol.begin(), eol.end(), out);
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

}  // namespace tabrosa
