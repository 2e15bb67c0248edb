// A source file's content split into the text the formatter works on and the encoding to
// write it back in: 8-bit or UTF-8 bytes as they are, a UTF-8 byte-order mark kept aside,
// and UTF-16 with its byte-order mark decoded to UTF-8, so that it is formatted as the same
// text in UTF-8 would be, and encoded again on the way out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "file_io.h"
#include "utf16_text.h"

namespace tabrosa {

class SourceText {
 public:
  // Reads the encoding of `content`, which must outlive this object. Fails for UTF-16 that
  // does not decode, and for UTF-32, which the formatter would break.
  IoResult Decode(std::string_view content);

  // The text without its byte-order mark, as UTF-8 or 8-bit bytes.
  std::string_view Text() const { return utf16_ ? std::string_view(decoded_) : body_; }
  // The content of a file in the same encoding holding `text`.
  std::string Encode(std::string text) const;

 private:
  std::string_view mark_;  // a UTF-8 byte-order mark, or empty
  std::string_view body_;  // the bytes behind it
  std::optional<Utf16ByteOrder> utf16_;
  std::string decoded_;  // the UTF-16 text in UTF-8
};

}  // namespace tabrosa
