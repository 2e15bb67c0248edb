// The encodings a source file is read and written in, and the byte-order marks that announce
// them. Each mark is defined here and nowhere else.
#pragma once

#include <string_view>

namespace tabrosa {

inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
// They begin like the UTF-16 marks; only the whole four bytes tell them apart.
inline constexpr std::string_view kUtf32LeMark{"\xFF\xFE\0\0", 4};
inline constexpr std::string_view kUtf32BeMark{"\0\0\xFE\xFF", 4};

// The mark in front of a file's text. A mark is no part of the text: it is kept aside and
// written back in front of it.
enum class ByteOrderMark { kNone, kUtf8, kUtf16Le, kUtf16Be };

enum class TextEncoding {
  kUtf8,              // valid UTF-8
  kUtf8WithMark,      // valid UTF-8 behind the UTF-8 mark
  kEightBit,          // bytes that are no valid UTF-8: one character a byte, in some code page
  kEightBitWithMark,  // the UTF-8 mark, then bytes that are no valid UTF-8
  kUtf16Le,           // UTF-16 behind its mark
  kUtf16Be,
};

// The bytes of `mark`; empty for kNone.
std::string_view MarkBytes(ByteOrderMark mark);

// The mark that a file in `encoding` starts with.
ByteOrderMark MarkOf(TextEncoding encoding);

// Whether text in `encoding` is 8-bit: its bytes are the file's, and are no valid UTF-8.
bool IsEightBit(TextEncoding encoding);

}  // namespace tabrosa
