// UTF-16 text files with a byte-order mark, as Delphi writes them, turned into UTF-8 and back
// without losing a character. The formatter works on UTF-8; the file keeps its own encoding.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "textfile/decode_result.h"

namespace tabrosa {

enum class Utf16ByteOrder { kLittleEndian, kBigEndian };

// The text of the UTF-16 file `content` (its mark included) as UTF-8, without the mark. Fails,
// naming the first fault, when the bytes are no UTF-16: an odd number of them, or a surrogate
// without its partner.
DecodeResult DecodeUtf16File(std::string_view content, Utf16ByteOrder order, std::string& utf8);

// The content of a UTF-16 file in `order` holding the UTF-8 text `utf8`: the mark, then the
// text. A byte that is no part of valid UTF-8 becomes U+FFFD.
std::string EncodeUtf16File(std::string_view utf8, Utf16ByteOrder order);

// The same text encoded a piece at a time, as a formatted text is made: the pieces' UTF-16 (the
// mark not included) joins to EncodeUtf16File's after its mark, wherever the pieces are cut.
// A character cut between two pieces is encoded when the rest of it has come; Finish encodes
// what is left at the end.
class Utf16Encoder {
 public:
  explicit Utf16Encoder(Utf16ByteOrder order) : order_(order) {}

  // The most bytes Encode writes for a piece of `size` bytes.
  static constexpr std::size_t MaxEncodedSize(std::size_t size) { return 2 * (size + kMaxHeld); }

  // Writes the UTF-16 of `utf8` at `out`, which has room for MaxEncodedSize(utf8.size())
  // bytes, but for the start of a character that the next piece may finish. Answers the
  // number of bytes written.
  std::size_t Encode(std::string_view utf8, char* out);
  // Writes at `out`, which has room for MaxEncodedSize(0) bytes, what the end of the text
  // leaves: a character cut short is U+FFFD for each of its bytes. Answers the bytes written.
  std::size_t Finish(char* out);

 private:
  // A character's first bytes, without its last: at most three.
  static constexpr std::size_t kMaxHeld = 3;

  Utf16ByteOrder order_;
  char held_[kMaxHeld] = {};
  std::size_t heldSize_ = 0;
};

}  // namespace tabrosa
