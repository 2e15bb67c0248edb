/*
 * Takes a file's encoding apart from its text and puts it back, so Encode relies on what Decode
 * stored.
 */
#include "source_text.h"

#include "byte_order_mark.h"

namespace tabrosa {

IoResult SourceText::Decode(std::string_view content) {
  decoded_.clear();
  // Tested before UTF-16, since FF FE 00 00 also starts with the UTF-16 mark FF FE.
  if (HasUtf32ByteOrderMark(content)) {
    return IoResult::Failure("UTF-32 text is not supported; save it as UTF-8 or UTF-16");
  }
  utf16_ = Utf16FileByteOrder(content);
  if (utf16_) return DecodeUtf16File(content, *utf16_, decoded_);
  const ByteOrderMarkSplit split = SplitByteOrderMark(content);
  mark_ = split.mark;
  body_ = split.body;
  return IoResult::Success();
}

std::string SourceText::Encode(std::string text) const {
  if (utf16_) return EncodeUtf16File(text, *utf16_);
  if (!mark_.empty()) text.insert(0, mark_);
  return text;
}

}  // namespace tabrosa
