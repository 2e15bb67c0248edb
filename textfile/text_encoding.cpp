/*
 * Leads from an encoding to its mark and from a mark to its bytes, so that the two lookups chained
 * give what stands in front of a file's text.
 */
#include "textfile/text_encoding.h"

namespace tabrosa {

std::string_view MarkBytes(ByteOrderMark mark) {
  switch (mark) {
    case ByteOrderMark::kUtf8:
      return kUtf8Mark;
    case ByteOrderMark::kUtf16Le:
      return kUtf16LeMark;
    case ByteOrderMark::kUtf16Be:
      return kUtf16BeMark;
    case ByteOrderMark::kNone:
      break;
  }
  return {};
}

ByteOrderMark MarkOf(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf8WithMark:
    // The mark stays even when the bytes behind it are no valid UTF-8, so MarkOf alone cannot tell
    // 8-bit text; IsEightBit does.
    case TextEncoding::kEightBitWithMark:
      return ByteOrderMark::kUtf8;
    case TextEncoding::kUtf16Le:
      return ByteOrderMark::kUtf16Le;
    case TextEncoding::kUtf16Be:
      return ByteOrderMark::kUtf16Be;
    case TextEncoding::kUtf8:
    case TextEncoding::kEightBit:
      break;
  }
  return ByteOrderMark::kNone;
}

bool IsEightBit(TextEncoding encoding) {
  return encoding == TextEncoding::kEightBit || encoding == TextEncoding::kEightBitWithMark;
}

}  // namespace tabrosa
