// Which line break the formatted output gets.
#pragma once

#include <optional>
#include <string_view>

namespace tabrosa {

enum class EolChoice {
  Keep,  // the kind of the input's first line break
  Crlf,  // CR LF, as the desktop program's editor saves
  Lf,
};

inline constexpr std::string_view kCrLf = "\r\n";
inline constexpr std::string_view kLf = "\n";

// "crlf", "lf" or "keep" (exactly these, lower case); nothing for any other text.
std::optional<EolChoice> ParseEolChoice(std::string_view name);

// The break that `keep` keeps: LF when the first break of `text` is a lone LF; CR LF when it
// is CR LF or a lone CR, and when the text has no break at all.
std::string_view FirstLineBreakKind(std::string_view text);

// The break to write after every line of the formatted `text`.
std::string_view OutputLineBreak(EolChoice choice, std::string_view text);

}  // namespace tabrosa
