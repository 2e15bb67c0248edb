#include "work_lines.h"

#include "text_lines.h"

namespace tabrosa {

void TWorkLines::Assign(std::string_view text) {
  text_.assign(text);
  spans_.clear();
  for (std::string_view line : SplitLines(text_))
    spans_.push_back({static_cast<std::size_t>(line.data() - text_.data()), line.size()});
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
  indent_[static_cast<std::size_t>(i)] = level > 0 ? level : 0;
}

void TWorkLines::AppendLine(std::string& out, std::ptrdiff_t i) const {
  const long long indent = indent_[static_cast<std::size_t>(i)];
  if (indent == kNotWritten) {
    out += Original(i);
    return;
  }
  out.append(static_cast<std::size_t>(indent), ' ');
  out += WithoutLeadingSpaces(Original(i));
}

std::string TWorkLines::Line(std::ptrdiff_t i) const {
  std::string line;
  AppendLine(line, i);
  return line;
}

std::string TWorkLines::Text(std::string_view eol) const {
  std::size_t total = 0;
  for (std::size_t i = 0; i < spans_.size(); ++i)
    total +=
        spans_[i].length + eol.size() + (indent_[i] > 0 ? static_cast<std::size_t>(indent_[i]) : 0);
  std::string text;
  text.reserve(total);
  for (std::ptrdiff_t i = 0; i < Count(); ++i) {
    AppendLine(text, i);
    text += eol;
  }
  return text;
}

}  // namespace tabrosa
