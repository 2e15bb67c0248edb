// File names as --check and --project print them, one per line, so that every name reads
// back unambiguously.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tabrosa::cli {

// `name` as git prints a path: unchanged, unless it holds a control character (bytes 0 to
// 31 and 127), a double quote or a backslash (on Windows, where a backslash parts folders, it
// needs no quoting); then in double quotes with C escapes (\n, \t,
// \", \\, and \ooo in octal for the other control characters). Bytes from 128 up, such as
// UTF-8 letters, stay as they are.
std::string QuotedName(std::string_view name);

// The name that `text` stands for: unquoted when QuotedName (or git) quoted it, as it is
// otherwise. Nothing when the quotes or escapes are not well formed.
std::optional<std::string> UnquotedName(std::string_view text);

// The line that lists `name`: with `nullTerminated` (-z) the bare name ended by NUL, else
// QuotedName(name) ended by a line break.
std::string PrintedName(std::string_view name, bool nullTerminated);

}  // namespace tabrosa::cli
