// Whether bytes are valid UTF-8: what tells a UTF-8 file from an 8-bit one.
#pragma once

#include <string_view>

namespace tabrosa {

// True when `bytes` are a sequence of shortest-form UTF-8 encodings of Unicode scalar values
// (no surrogates, nothing above U+10FFFF), none cut short. A pass over all of them.
bool IsValidUtf8(std::string_view bytes);

}  // namespace tabrosa
