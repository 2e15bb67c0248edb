// How far the fast path reads and writes past the end of what it works on: its steps take
// sixteen bytes at a time, and a line or a code seldom ends on a step. This is the one rule
// about it:
// - a line is read in steps only when kReadAhead readable bytes follow it in its text; the
//   few lines at the end of a text that have fewer are copied (CopyWithReadAhead) or taken
//   one byte at a time;
// - every code the line reader hands out, and every copy of one, is followed by kReadAhead
//   readable bytes, which searches on the code may read.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace tabrosa::fast {

inline constexpr std::size_t kReadAhead = 16;

// Copies `bytes` into `into` with kReadAhead bytes after them; answers the copy.
inline std::string_view CopyWithReadAhead(std::string_view bytes, std::string& into) {
  into.assign(bytes);
  into.append(kReadAhead, '\0');
  return std::string_view(into.data(), bytes.size());
}

// Copies `size` bytes in steps of kReadAhead: reads and writes up to kReadAhead - 1 bytes past
// `size`, so both sides need that room.
inline void CopyInSteps(char* out, const char* in, std::size_t size) {
  for (std::size_t k = 0; k < size; k += kReadAhead) std::memcpy(out + k, in + k, kReadAhead);
}

}  // namespace tabrosa::fast
