#include "textfile/utf16_text.h"

#include <algorithm>
#include <cstring>

#include "textfile/text_encoding.h"

namespace tabrosa {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

char32_t UnitAt(std::string_view bytes, std::size_t at, Utf16ByteOrder order) {
  const auto first = static_cast<unsigned char>(bytes[at]);
  const auto second = static_cast<unsigned char>(bytes[at + 1]);
  return order == Utf16ByteOrder::kLittleEndian ? (second << 8 | first) : (first << 8 | second);
}

// Writes `code` in UTF-8 at `out` and answers the place after it.
char* PutUtf8(char32_t code, char* out) {
  if (code < 0x80) {
    *out++ = static_cast<char>(code);
  } else if (code < 0x800) {
    *out++ = static_cast<char>(0xC0 | code >> 6);
    *out++ = static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    *out++ = static_cast<char>(0xE0 | code >> 12);
    *out++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
    *out++ = static_cast<char>(0x80 | (code & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | code >> 18);
    *out++ = static_cast<char>(0x80 | (code >> 12 & 0x3F));
    *out++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
    *out++ = static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

// Writes the code unit `unit` in `order` at `out` and answers the place after it.
char* PutUnit(char32_t unit, Utf16ByteOrder order, char* out) {
  const auto high = static_cast<char>(unit >> 8);
  const auto low = static_cast<char>(unit & 0xFF);
  *out++ = order == Utf16ByteOrder::kLittleEndian ? low : high;
  *out++ = order == Utf16ByteOrder::kLittleEndian ? high : low;
  return out;
}

// The code point of the UTF-8 sequence at `at`, moving `at` past it; U+FFFD and one byte on
// for anything that is no shortest-form sequence of a scalar value.
char32_t NextCodePoint(std::string_view utf8, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(utf8[at]);
  ++at;
  if (lead < 0x80) return lead;
  int length = 0;
  char32_t code = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 1, code = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 2, code = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 3, code = lead & 0x07, least = 0x10000;
  } else {
    return kReplacementCharacter;
  }
  if (at + length > utf8.size()) return kReplacementCharacter;
  for (int i = 0; i < length; ++i) {
    const auto next = static_cast<unsigned char>(utf8[at + i]);
    if ((next & 0xC0) != 0x80) return kReplacementCharacter;
    code = code << 6 | (next & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return kReplacementCharacter;
  }
  at += length;
  return code;
}

// How many bytes follow `lead` in its sequence; 0 for a byte that starts none.
int ContinuationCount(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return 0;
}

// Whether the sequence at `at` runs past the end of `utf8` with nothing wrong so far: what
// follows may still complete it, or show it wrong.
bool IsCutShort(std::string_view utf8, std::size_t at) {
  const int following = ContinuationCount(static_cast<unsigned char>(utf8[at]));
  if (following == 0 || at + 1 + static_cast<std::size_t>(following) <= utf8.size()) return false;
  for (std::size_t k = at + 1; k < utf8.size(); ++k)
    if ((static_cast<unsigned char>(utf8[k]) & 0xC0) != 0x80) return false;
  return true;
}

// Writes the UTF-16 of `utf8` at `out` and answers the place after it. Unless `atEnd`, stops
// in front of a sequence that is cut short; `consumed` tells how far it went.
char* PutUtf16(std::string_view utf8, Utf16ByteOrder order, bool atEnd, char* out,
               std::size_t& consumed) {
  std::size_t at = 0;
  while (at < utf8.size()) {
    if (static_cast<unsigned char>(utf8[at]) < 0x80) {
      out = PutUnit(static_cast<unsigned char>(utf8[at++]), order, out);
      continue;
    }
    if (!atEnd && IsCutShort(utf8, at)) break;
    const char32_t code = NextCodePoint(utf8, at);
    if (code < 0x10000) {
      out = PutUnit(code, order, out);
    } else {
      out = PutUnit(0xD800 + ((code - 0x10000) >> 10), order, out);
      out = PutUnit(0xDC00 + ((code - 0x10000) & 0x3FF), order, out);
    }
  }
  consumed = at;
  return out;
}

// Pieces that the whole-text conversions go through, so that their result is written once
// and never cleared first.
constexpr std::size_t kStepSize = 16 * 1024;

}  // namespace

DecodeResult DecodeUtf16File(std::string_view content, Utf16ByteOrder order, std::string& utf8) {
  utf8.clear();
  if (content.size() % 2 != 0) {
    return DecodeResult::Failure("invalid UTF-16: an odd number of bytes");
  }
  // A unit of two bytes takes at most three in UTF-8, a pair of four at most four.
  utf8.reserve(content.size() / 2 * 3);
  char step[kStepSize + 4];
  char* out = step;
  for (std::size_t at = 2; at < content.size(); at += 2) {
    if (out >= step + kStepSize) {
      utf8.append(step, out);
      out = step;
    }
    char32_t code = UnitAt(content, at, order);
    if (code < 0x80) {
      *out++ = static_cast<char>(code);
      continue;
    }
    if (IsHighSurrogate(code) && at + 2 < content.size() &&
        IsLowSurrogate(UnitAt(content, at + 2, order))) {
      code = 0x10000 + ((code - 0xD800) << 10) + (UnitAt(content, at + 2, order) - 0xDC00);
      at += 2;
    } else if (IsHighSurrogate(code) || IsLowSurrogate(code)) {
      utf8.clear();
      return DecodeResult::Failure("invalid UTF-16: an unpaired surrogate at byte " +
                                   std::to_string(at));
    }
    out = PutUtf8(code, out);
  }
  utf8.append(step, out);
  return DecodeResult::Success();
}

std::string EncodeUtf16File(std::string_view utf8, Utf16ByteOrder order) {
  std::string content(order == Utf16ByteOrder::kLittleEndian ? kUtf16LeMark : kUtf16BeMark);
  // Every byte of UTF-8 gives at most two bytes of UTF-16.
  content.reserve(content.size() + 2 * utf8.size());
  Utf16Encoder encoder(order);
  char step[Utf16Encoder::MaxEncodedSize(kStepSize)];
  for (std::size_t at = 0; at < utf8.size(); at += kStepSize) {
    content.append(step, encoder.Encode(utf8.substr(at, kStepSize), step));
  }
  content.append(step, encoder.Finish(step));
  return content;
}

std::size_t Utf16Encoder::Encode(std::string_view utf8, char* out) {
  char* const start = out;
  if (heldSize_ > 0) {
    // The held start of a character with the bytes that may finish it.
    char joined[2 * kMaxHeld];
    const std::size_t taken = std::min(utf8.size(), kMaxHeld);
    std::memcpy(joined, held_, heldSize_);
    std::memcpy(joined + heldSize_, utf8.data(), taken);
    std::size_t consumed = 0;
    out = PutUtf16(std::string_view(joined, heldSize_ + taken), order_, false, out, consumed);
    if (consumed < heldSize_) {
      // Still cut short: the whole piece was too short to tell.
      heldSize_ += taken;
      std::memcpy(held_, joined, heldSize_);
      return static_cast<std::size_t>(out - start);
    }
    utf8.remove_prefix(consumed - heldSize_);
    heldSize_ = 0;
  }
  std::size_t consumed = 0;
  out = PutUtf16(utf8, order_, false, out, consumed);
  heldSize_ = utf8.size() - consumed;
  std::memcpy(held_, utf8.data() + consumed, heldSize_);
  return static_cast<std::size_t>(out - start);
}

std::size_t Utf16Encoder::Finish(char* out) {
  std::size_t consumed = 0;
  char* const end = PutUtf16(std::string_view(held_, heldSize_), order_, true, out, consumed);
  heldSize_ = 0;
  return static_cast<std::size_t>(end - out);
}

}  // namespace tabrosa
