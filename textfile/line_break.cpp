/*
 * Finds the first break of a text, settles which kind to write and puts it in place of every LF.
 * The functions share no state: the first one's answer feeds the choice, whose answer picks the
 * bytes.
 */
#include "textfile/line_break.h"

#include <algorithm>
#include <cstring>

namespace tabrosa {

std::string_view LineBreakText(LineBreak lineBreak) {
  switch (lineBreak) {
    case LineBreak::kLf:
      return "\n";
    case LineBreak::kCr:
      return "\r";
    case LineBreak::kCrLf:
      break;
  }
  return "\r\n";
}

LineBreak FirstLineBreak(std::string_view text) {
  // Two searches of the bytes, each as fast as memory: a text without any break is read whole.
  const char* const data = text.data();
  const auto* lf = static_cast<const char*>(std::memchr(data, '\n', text.size()));
  const std::size_t beforeLf = lf != nullptr ? static_cast<std::size_t>(lf - data) : text.size();
  // Only the bytes before the first LF are searched, as a CR behind it cannot come first: "a\nb\r"
  // is kLf.
  const auto* cr = static_cast<const char*>(std::memchr(data, '\r', beforeLf));
  if (cr == nullptr) return lf != nullptr ? LineBreak::kLf : LineBreak::kCrLf;
  // Without an LF, lf is null and never equals cr + 1, so a CR ending the text counts as a lone
  // one.
  return cr + 1 == lf ? LineBreak::kCrLf : LineBreak::kCr;
}

LineBreak ChosenLineBreak(EolChoice choice, LineBreak first) {
  switch (choice) {
    case EolChoice::Keep:
      return first;
    case EolChoice::Lf:
      return LineBreak::kLf;
    case EolChoice::Crlf:
      break;
  }
  return LineBreak::kCrLf;
}

std::string WithLineBreaks(std::string_view lfText, LineBreak lineBreak) {
  if (lineBreak == LineBreak::kLf) return std::string(lfText);
  const std::string_view replacement = LineBreakText(lineBreak);
  std::string result;
  // Each LF is already counted as one byte, so only the rest of its replacement is added: "a\nb\n"
  // with CR LF needs 4 + 2 * 1 = 6 bytes.
  result.reserve(lfText.size() +
                 static_cast<std::size_t>(std::count(lfText.begin(), lfText.end(), '\n')) *
                     (replacement.size() - 1));
  for (std::size_t at = 0; at < lfText.size();) {
    const std::size_t lf = lfText.find('\n', at);
    if (lf == std::string_view::npos) {
      result += lfText.substr(at);
      break;
    }
    result += lfText.substr(at, lf - at);
    result += replacement;
    at = lf + 1;
  }
  return result;
}

}  // namespace tabrosa
