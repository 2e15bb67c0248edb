#include "work_lines.h"

#include "line_code.h"
#include "text_lines.h"

#include <algorithm>
#include <cstring>

namespace tabrosa::fast {

void TWorkLines::Assign(std::string_view text) {
  copy_.reserve(text.size() + kLinePadding);
  copy_.assign(text);
  copy_.append(kLinePadding, '\0');  // for readers that load a line sixteen bytes at a time
  borrowed_ = nullptr;
  readable_ = copy_.size();
  Split(text);
}

void TWorkLines::Borrow(std::string_view text) {
  copy_.clear();
  borrowed_ = text.data();
  readable_ = text.size();
  Split(text);
}

void TWorkLines::Split(std::string_view text) {
  spans_.clear();
  // Real units average over 20 bytes a line; the guess only saves copies while growing, and
  // memory it leaves untouched costs nothing.
  spans_.reserve(text.size() / 16 + 1);
  ForEachLine(text, [this](std::size_t start, std::size_t length) {
    spans_.push_back({start, length});
  });
  indent_.assign(spans_.size(), kNotWritten);
  writtenIndent_ = 0;
}

void TWorkLines::Clear() {
  copy_.clear();
  borrowed_ = nullptr;
  readable_ = 0;
  spans_.clear();
  indent_.clear();
  writtenIndent_ = 0;
}

namespace {
std::string_view WithoutLeadingSpaces(std::string_view line) {
  std::size_t first = 0;
  while (first < line.size() && line[first] == ' ') ++first;
  return line.substr(first);
}
}  // namespace

void TWorkLines::Write(std::ptrdiff_t i, long long level) {
  long long& indent = indent_[static_cast<std::size_t>(i)];
  if (indent != kNotWritten) writtenIndent_ -= indent;
  indent = level > 0 ? level : 0;
  writtenIndent_ += indent;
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
  // Sized for the worst case (no leading spaces removed) and room for sixteen-byte stores,
  // filled in place, then cut.
  constexpr std::size_t kSlack = 16;
  const std::size_t bound =
      readable_ + spans_.size() * eol.size() + static_cast<std::size_t>(writtenIndent_) + kSlack;
  std::string text(bound, '\0');
  char* out = text.data();
  static constexpr char kSpaces[17] = "                ";
  // A short line break is stored sixteen bytes at a time too; the next line overwrites the rest.
  char eolBytes[16] = {};
  const bool shortEol = eol.size() <= sizeof eolBytes;
  if (shortEol) std::copy(eol.begin(), eol.end(), eolBytes);
  const char* const data = Data();
  for (std::size_t i = 0; i < spans_.size(); ++i) {
    const Span& span = spans_[i];
    std::string_view line(data + span.offset, span.length);
    if (const long long indent = indent_[i]; indent != kNotWritten) {
      line = WithoutLeadingSpaces(line);
      for (long long k = 0; k < indent; k += 16) std::memcpy(out + k, kSpaces, 16);
      out += indent;
    }
    // Trimming moves only the start, so the bytes readable after the line stay the same.
    if (readable_ - span.offset - span.length >= kLinePadding) {
      CopyInSixteens(out, line.data(), line.size());
    } else {
      std::memcpy(out, line.data(), line.size());
    }
    out += line.size();
    if (shortEol) {
      std::memcpy(out, eolBytes, sizeof eolBytes);
      out += eol.size();
    } else {
      out = std::copy(eol.begin(), eol.end(), out);
    }
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

}  // namespace tabrosa::fast
