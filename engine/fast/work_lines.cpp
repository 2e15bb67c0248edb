#include "work_lines.h"

#include <algorithm>
#include <cstring>

#include "leading_spaces.h"
#include "read_ahead.h"
#include "text_lines.h"

namespace tabrosa::fast {

TWorkLines::TWorkLines(std::string_view text) : text_(text) {
  // Real units average over 20 bytes a line; the guess only saves copies while growing, and
  // memory it leaves untouched costs nothing.
  ends_.reserve(text.size() / 16 + 1);
  ForEachLine(text,
              [this](std::size_t start, std::size_t length) { ends_.push_back(start + length); });
  indent_.assign(ends_.size(), kNotWritten);
}

void TWorkLines::Write(std::ptrdiff_t i, long long level) {
  long long& indent = indent_[static_cast<std::size_t>(i)];
  if (indent != kNotWritten) writtenIndent_ -= indent;
  indent = level > 0 ? level : 0;
  writtenIndent_ += indent;
}

std::string TWorkLines::Text(std::string_view lineBreak) const {
  // Sized for every line untrimmed and a step past the end, filled in place in steps (short
  // lines make piece-by-piece appends cost a good part of the pass), then cut.
  std::string text(text_.size() + ends_.size() * lineBreak.size() +
                       static_cast<std::size_t>(writtenIndent_) + kReadAhead,
                   '\0');
  char* out = text.data();
  static constexpr char kSpaces[kReadAhead + 1] = "                ";
  // A short line break is written in one step too; the next line overwrites the rest.
  char breakStep[kReadAhead] = {};
  const bool shortBreak = lineBreak.size() <= kReadAhead;
  if (shortBreak) std::copy(lineBreak.begin(), lineBreak.end(), breakStep);
  for (std::size_t i = 0; i < ends_.size(); ++i) {
    std::string_view line = Original(static_cast<std::ptrdiff_t>(i));
    if (const long long indent = indent_[i]; indent != kNotWritten) {
      for (long long k = 0; k < indent; k += kReadAhead) std::memcpy(out + k, kSpaces, kReadAhead);
      out += indent;
      line = WithoutLeadingSpaces(line);
    }
    if (BytesAfter(static_cast<std::ptrdiff_t>(i)) >= kReadAhead) {
      CopyInSteps(out, line.data(), line.size());
    } else {
      std::memcpy(out, line.data(), line.size());
    }
    out += line.size();
    if (shortBreak) {
      std::memcpy(out, breakStep, kReadAhead);
      out += lineBreak.size();
    } else {
      out = std::copy(lineBreak.begin(), lineBreak.end(), out);
    }
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

}  // namespace tabrosa::fast
