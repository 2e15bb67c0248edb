#include "engine/plain/format_plain.h"

#include "engine/plain/indentation_pass.h"
#include "engine/plain/pass_state.h"

namespace tabrosa::plain {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    // Skipping the LF keeps the pair from adding an empty line: "a\r\n\nb" gives "a", "" and "b",
    // while LF CR counts as two breaks.
    if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;  // CR LF is one break
    lines.push_back(line);
    line.clear();
  }
  // The text after the last break, unless the break ended the text.
  if (!text.empty() && text.back() != '\r' && text.back() != '\n') lines.push_back(line);
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, std::string_view lineBreak) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += lineBreak;
  }
  return text;
}

bool WriteLines(const std::vector<std::string>& lines, std::string_view lineBreak, TextSink& sink) {
  std::string piece;
  for (const std::string& line : lines) {
    piece = line;
    piece += lineBreak;
    if (!sink.Take(piece)) return false;
  }
  return true;
}

bool FormatPlainInto(std::string_view text, const KeywordLists& keywords,
                     const FormatOptions& options, TextSink& sink) {
  PassState state;
  state.WorkLines = SplitLines(text);
  RunIndentationPass(state, keywords, options.progress);
  // The chosen break replaces whatever breaks the text had, and a last line without one gains it.
  return WriteLines(state.WorkLines, options.lineBreak, sink);
}

}  // namespace tabrosa::plain
