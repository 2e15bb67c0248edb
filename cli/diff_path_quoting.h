// File names in the headers of a diff, written and read the way git does: a name with a
// control character, a double quote or a backslash goes in double quotes with C escapes
// ("a/tab\there.pas"); every other name goes as it is. Both git apply and GNU patch read it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tabrosa::cli {

std::string QuoteDiffPath(std::string_view path);

// The name that `text` stands for: unquoted when it is quoted, as it is otherwise. Nothing
// when the quotes or escapes are not well formed.
std::optional<std::string> UnquoteDiffPath(std::string_view text);

}  // namespace tabrosa::cli
