// A text file's content read as the text every front end works on, and written back:
//
// - a UTF-16 mark (FF FE or FE FF) makes it UTF-16, decoded to UTF-8 and encoded again on the
//   way out; a UTF-32 mark is refused, since no front end could write it back;
// - otherwise its bytes are the text as they are, behind a UTF-8 mark (EF BB BF) when there is
//   one; that text is UTF-8 when it is valid UTF-8, else 8-bit (which code page is the front
//   end's business). A mark later in the text is a character of it.
//
// The mark is no part of the text: it is kept aside, never indented, and written back in
// front. The file's line break kind is that of its first line break (see line_break.h), read
// in the text, so that in UTF-16 a break is a code unit.
#pragma once

#include <string>
#include <string_view>

#include "textfile/decode_result.h"
#include "textfile/line_break.h"
#include "textfile/text_encoding.h"

namespace tabrosa {

class DecodedFile {
 public:
  // Reads `content`, which must outlive this object: its text is viewed, not copied, unless
  // it is UTF-16. Fails, with the reason, for UTF-16 that does not decode and for UTF-32; the
  // object then holds no text.
  DecodeResult Decode(std::string_view content);
  // The same, keeping `content` inside this object, which then stands alone.
  DecodeResult DecodeKept(std::string content);

  // The text without the mark: UTF-8 or 8-bit bytes (UTF-16 decoded to UTF-8).
  std::string_view Text() const;
  ByteOrderMark Mark() const { return mark_; }
  // Tells UTF-8 from 8-bit, which costs a pass over the text: only asked for when needed.
  TextEncoding Encoding() const;
  LineBreak FirstLineBreak() const { return tabrosa::FirstLineBreak(Text()); }
  // The break to write after every line for `choice`, as the text holds it.
  std::string_view LineBreakFor(EolChoice choice) const {
    return LineBreakText(ChosenLineBreak(choice, FirstLineBreak()));
  }

  // The content of a file in this file's encoding holding `text`, whose line breaks are
  // already those to write.
  std::string Encode(std::string text) const;

 private:
  ByteOrderMark mark_ = ByteOrderMark::kNone;
  bool kept_ = false;
  std::string_view viewed_;    // the text, when it lives in the caller's content
  std::string keptText_;       // when this object holds it: the text, from textStart_ on
  std::size_t textStart_ = 0;  // behind a mark kept in keptText_
};

// Whether `content` is UTF-16 by its mark, without decoding it (UTF-32 marks, which begin
// alike, are not).
bool IsUtf16Content(std::string_view content);

// The content of a file that starts with `mark` holding `text` (UTF-8 or 8-bit bytes; UTF-8
// for a UTF-16 mark), whose line breaks are already those to write.
std::string EncodeFileContent(std::string text, ByteOrderMark mark);

// The same for `lfText`, whose every LF is a line break, written as `lineBreak`.
std::string EncodeFileContent(std::string_view lfText, ByteOrderMark mark, LineBreak lineBreak);

}  // namespace tabrosa
