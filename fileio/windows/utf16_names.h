// Windows only: names and messages between the program's UTF-8 and the UTF-16 of the system's
// calls.
#pragma once

#include <string>
#include <string_view>

namespace tabrosa {

// `text` in UTF-16; a byte that is no part of valid UTF-8 becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view text);
// `text` in UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view text);
// Whether `text` is valid UTF-8 throughout.
bool IsWellFormedUtf8(std::string_view text);

}  // namespace tabrosa
