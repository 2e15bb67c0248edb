// UTF-16 text files with a byte-order mark, as Delphi writes them, turned into UTF-8 and back
// without losing a character. The formatter works on UTF-8; the file keeps its own encoding.
#pragma once

#include <string>
#include <string_view>

#include "decode_result.h"

namespace tabrosa {

enum class Utf16ByteOrder { kLittleEndian, kBigEndian };

// The text of the UTF-16 file `content` (its mark included) as UTF-8, without the mark. Fails,
// naming the first fault, when the bytes are no UTF-16: an odd number of them, or a surrogate
// without its partner.
DecodeResult DecodeUtf16File(std::string_view content, Utf16ByteOrder order, std::string& utf8);

// The content of a UTF-16 file in `order` holding the UTF-8 text `utf8`: the mark, then the
// text. A byte that is no part of valid UTF-8 becomes U+FFFD.
std::string EncodeUtf16File(std::string_view utf8, Utf16ByteOrder order);

}  // namespace tabrosa
