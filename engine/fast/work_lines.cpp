#include "work_lines.h"

#include "text_lines.h"
#include "text_rules.h"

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
  std::string text;
  // Enough for every line untrimmed, so the appends never move the text.
  text.reserve(text_.size() + ends_.size() * lineBreak.size() +
               static_cast<std::size_t>(writtenIndent_));
  for (std::size_t i = 0; i < ends_.size(); ++i) {
    const std::string_view line = Original(static_cast<std::ptrdiff_t>(i));
    if (const long long indent = indent_[i]; indent != kNotWritten) {
      text.append(static_cast<std::size_t>(indent), ' ');
      text += WithoutLeadingSpaces(line);
    } else {
      text += line;
    }
    text += lineBreak;
  }
  return text;
}

}  // namespace tabrosa::fast
