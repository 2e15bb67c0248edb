#include "tabrosa-lsp/position_encoding.h"

#include <algorithm>

namespace tabrosa::lsp {

namespace {

// The bytes of the UTF-8 character that starts with `lead`; a byte that starts none (a
// continuation byte on its own, or no UTF-8 at all) counts as one character of one byte.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

// The units of `encoding` of a character of `bytes` bytes in UTF-8.
std::size_t UnitsOf(std::size_t bytes, PositionEncoding encoding) {
  switch (encoding) {
    case PositionEncoding::kUtf8:
      return bytes;
    case PositionEncoding::kUtf16:
      return bytes == 4 ? 2 : 1;
    case PositionEncoding::kUtf32:
      return 1;
  }
  return bytes;
}

// The bytes of the character at `at` in `text`, no more than the text holds.
std::size_t CharacterBytes(std::string_view text, std::size_t at) {
  return std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
}

}  // namespace

std::string_view EncodingName(PositionEncoding encoding) {
  switch (encoding) {
    case PositionEncoding::kUtf8:
      return "utf-8";
    case PositionEncoding::kUtf16:
      return "utf-16";
    case PositionEncoding::kUtf32:
      return "utf-32";
  }
  return "utf-16";
}

PositionEncoding ChooseEncoding(const std::vector<std::string_view>& offered) {
  const bool utf8 = std::find(offered.begin(), offered.end(), "utf-8") != offered.end();
  return utf8 ? PositionEncoding::kUtf8 : PositionEncoding::kUtf16;
}

std::size_t ByteColumn(std::string_view line, std::size_t character, PositionEncoding encoding) {
  std::size_t at = 0;
  std::size_t units = 0;
  while (at < line.size()) {
    const std::size_t bytes = CharacterBytes(line, at);
    const std::size_t next = units + UnitsOf(bytes, encoding);
    if (next > character) break;
    units = next;
    at += bytes;
  }
  return at;
}

std::size_t CharacterCount(std::string_view text, PositionEncoding encoding) {
  if (encoding == PositionEncoding::kUtf8) return text.size();
  std::size_t units = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t bytes = CharacterBytes(text, at);
    units += UnitsOf(bytes, encoding);
    at += bytes;
  }
  return units;
}

}  // namespace tabrosa::lsp
