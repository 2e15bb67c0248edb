#include "textfile/utf8_validity.h"

#include <cstdint>
#include <cstring>

namespace tabrosa {

namespace {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the sequence that `lead` starts, and the range its second byte must be in:
// narrower than 80..BF where a wider one would allow an overlong form, a surrogate or a value
// above U+10FFFF. Zero for a byte that starts none.
struct Lead {
  int length = 0;
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
};

Lead LeadOf(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {2};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  if (lead >= 0xF1 && lead <= 0xF3) return {4};
  return {};
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t at = 0;
  while (at < size) {
    // Source text is mostly ASCII: eight bytes at a time while none has its high bit set.
    while (at + 8 <= size) {
      std::uint64_t block;
      std::memcpy(&block, data + at, sizeof block);
      if ((block & 0x8080808080808080u) != 0) break;
      at += 8;
    }
    if (at >= size) break;
    if (data[at] < 0x80) {
      ++at;
      continue;
    }
    const Lead lead = LeadOf(data[at]);
    if (lead.length == 0 || size - at < static_cast<std::size_t>(lead.length)) return false;
    if (data[at + 1] < lead.secondLow || data[at + 1] > lead.secondHigh) return false;
    for (int i = 2; i < lead.length; ++i) {
      if (!IsContinuation(data[at + i])) return false;
    }
    at += static_cast<std::size_t>(lead.length);
  }
  return true;
}

}  // namespace tabrosa
