// A formatted text on its way out, in the encoding of the file it came from: the byte-order
// mark first (never indented), and for UTF-16 each piece encoded as it comes.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/text_sink.h"
#include "textfile/text_encoding.h"
#include "textfile/utf16_text.h"

namespace tabrosa {

class EncodedTextSink final : public TextSink {
 public:
  // Pieces of text (UTF-8 for a UTF-16 mark) go on to `next` as the content of a file that
  // starts with `mark`.
  EncodedTextSink(ByteOrderMark mark, TextSink& next);

  bool Take(std::string_view piece) override;
  // The text has ended: hands on what is left (the mark alone for an empty text). False when
  // `next` stopped it.
  bool Finish();

 private:
  bool PutMark();

  ByteOrderMark mark_;
  TextSink& next_;
  bool markWritten_ = false;
  std::optional<Utf16Encoder> encoder_;  // for UTF-16
  std::unique_ptr<char[]> encoded_;      // room for one step of it
};

}  // namespace tabrosa
