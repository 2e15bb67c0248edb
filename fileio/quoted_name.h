// File names written so that every byte of them can be read back: as git writes paths, in
// listings and in messages alike. A name holding a line break must not split a listing's line
// or a message, and one holding terminal controls must not reach the terminal as they are.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tabrosa {

// `name` as git prints a path: unchanged, unless it holds a control character (bytes 0 to
// 31 and 127), a double quote or a backslash; then in double quotes with C escapes (\n, \t,
// \", \\, and \ooo in octal for the other control characters). Bytes from 128 up, such as
// UTF-8 letters, stay as they are.
std::string QuotedName(std::string_view name);

// The name that `text` stands for: unquoted when QuotedName (or git) quoted it, as it is
// otherwise. Nothing when the quotes or escapes are not well formed.
std::optional<std::string> UnquotedName(std::string_view text);

// `name` as a message names it: 'unit.pas' in single quotes, or, when QuotedName has to quote
// it, in that form alone ("evil\nb.pas").
std::string NameInMessage(std::string_view name);

}  // namespace tabrosa
