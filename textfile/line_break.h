// The kinds of line break a text file may have, the kind a file is said to have (that of its
// first line break), and the rule that picks the break a saved or formatted text is written
// with.
#pragma once

#include <string>
#include <string_view>

namespace tabrosa {

enum class LineBreak { kCrLf, kLf, kCr };

// How a text is to be written: every line break of the kind the rule names.
enum class EolChoice {
  Keep,  // the kind of the file's first line break, a lone CR included ("as loaded")
  Crlf,
  Lf,
};

// "\r\n", "\n" or "\r".
std::string_view LineBreakText(LineBreak lineBreak);

// The kind of the first line break of `text`: CR LF, a lone LF or a lone CR (also one at the
// very end); CR LF when it has none. In UTF-8 and 8-bit text a break's bytes are never part of
// another character, so the bytes tell.
LineBreak FirstLineBreak(std::string_view text);

// The break that `choice` writes in a file whose first line break is `first`.
LineBreak ChosenLineBreak(EolChoice choice, LineBreak first);

// `lfText`, whose every LF is a line break, with `lineBreak` in place of each.
std::string WithLineBreaks(std::string_view lfText, LineBreak lineBreak);

}  // namespace tabrosa
