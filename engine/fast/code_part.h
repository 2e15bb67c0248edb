// A line's code part for the lines the fast reader cannot take sixteen bytes at a time: those
// with string literals or brace comments.
#pragma once

#include <string>
#include <string_view>

namespace tabrosa::fast {

// Writes into `code` the line without its string literals (a lone apostrophe becomes "_")
// and then without its first brace comment and its "//" comment, the one that starts first
// deciding the order. Reuses `code`'s storage.
void StripCommentsAndStringsInto(std::string_view line, std::string& code);

}  // namespace tabrosa::fast
