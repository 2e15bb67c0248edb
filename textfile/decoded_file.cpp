/*
 * Turns a file's bytes into text and back, with the byte-order mark deciding how. Decode converts
 * UTF-16 into a string of its own, but for other content only keeps a view of the caller's bytes;
 * DecodeKept takes the bytes over instead. Text, Encoding and Encode then go by the remembered
 * mark. After a failed decoding the object is as newly made.
 */
#include "textfile/decoded_file.h"

#include "textfile/utf16_text.h"
#include "textfile/utf8_validity.h"

namespace tabrosa {

namespace {

// The one place that tells encodings by their marks. The UTF-32 marks go first: each begins
// like a UTF-16 one.
DecodeResult ReadMark(std::string_view content, ByteOrderMark& mark) {
  mark = ByteOrderMark::kNone;
  if (content.starts_with(kUtf32LeMark) || content.starts_with(kUtf32BeMark)) {
    return DecodeResult::Failure("UTF-32 text is not supported; save it as UTF-8 or UTF-16");
  }
  if (content.starts_with(kUtf16LeMark)) {
    mark = ByteOrderMark::kUtf16Le;
  } else if (content.starts_with(kUtf16BeMark)) {
    mark = ByteOrderMark::kUtf16Be;
  } else if (content.starts_with(kUtf8Mark)) {
    mark = ByteOrderMark::kUtf8;
  }
  return DecodeResult::Success();
}

bool IsUtf16(ByteOrderMark mark) {
  return mark == ByteOrderMark::kUtf16Le || mark == ByteOrderMark::kUtf16Be;
}

Utf16ByteOrder OrderOf(ByteOrderMark mark) {
  // Anything but little-endian comes out as big-endian, so callers check IsUtf16 first.
  return mark == ByteOrderMark::kUtf16Le ? Utf16ByteOrder::kLittleEndian
                                         : Utf16ByteOrder::kBigEndian;
}

}  // namespace

bool IsUtf16Content(std::string_view content) {
  ByteOrderMark mark = ByteOrderMark::kNone;
  return ReadMark(content, mark).Ok() && IsUtf16(mark);
}

DecodeResult DecodedFile::Decode(std::string_view content) {
  *this = DecodedFile();
  if (DecodeResult read = ReadMark(content, mark_); !read.Ok()) return read;
  if (IsUtf16(mark_)) {
    kept_ = true;
    DecodeResult decoded = DecodeUtf16File(content, OrderOf(mark_), keptText_);
    if (!decoded.Ok()) *this = DecodedFile();
    return decoded;
  }
  // This view borrows from content, so the caller's bytes must outlive every use of Text().
  viewed_ = content.substr(MarkBytes(mark_).size());
  return DecodeResult::Success();
}

DecodeResult DecodedFile::DecodeKept(std::string content) {
  if (DecodeResult decoded = Decode(content); !decoded.Ok() || kept_) return decoded;
  kept_ = true;
  // The mark stays in the string and is skipped by an offset. A view taken before the move could
  // dangle, since a short string's characters may change address.
  textStart_ = MarkBytes(mark_).size();
  keptText_ = std::move(content);
  viewed_ = {};
  return DecodeResult::Success();
}

std::string_view DecodedFile::Text() const {
  return kept_ ? std::string_view(keptText_).substr(textStart_) : viewed_;
}

TextEncoding DecodedFile::Encoding() const {
  switch (mark_) {
    case ByteOrderMark::kUtf16Le:
      return TextEncoding::kUtf16Le;
    case ByteOrderMark::kUtf16Be:
      return TextEncoding::kUtf16Be;
    case ByteOrderMark::kUtf8:
      // Bytes that are not valid UTF-8 do not fail the decoding; they only change the answer here.
      // The text is scanned anew at each call.
      return IsValidUtf8(Text()) ? TextEncoding::kUtf8WithMark : TextEncoding::kEightBitWithMark;
    case ByteOrderMark::kNone:
      break;
  }
  return IsValidUtf8(Text()) ? TextEncoding::kUtf8 : TextEncoding::kEightBit;
}

std::string DecodedFile::Encode(std::string text) const {
  return EncodeFileContent(std::move(text), mark_);
}

std::string EncodeFileContent(std::string text, ByteOrderMark mark) {
  if (IsUtf16(mark)) return EncodeUtf16File(text, OrderOf(mark));
  if (mark == ByteOrderMark::kUtf8) text.insert(0, kUtf8Mark);
  return text;
}

std::string EncodeFileContent(std::string_view lfText, ByteOrderMark mark, LineBreak lineBreak) {
  // Line breaks go in before the encoding, while the text is not yet UTF-16.
  return EncodeFileContent(WithLineBreaks(lfText, lineBreak), mark);
}

}  // namespace tabrosa
