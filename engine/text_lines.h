// How a text becomes lines, as an editor's line list holds them: split at CR LF, a lone CR or
// a lone LF; a line break at the very end starts no further line, and an empty text has none.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

namespace tabrosa {

// Calls onLine(start, length) for every line of `text`, in order.
template <typename OnLine>
void ForEachLine(std::string_view text, OnLine&& onLine);

// The lines of `text`, viewing it.
std::vector<std::string_view> SplitLines(std::string_view text);

template <typename OnLine>
void ForEachLine(std::string_view text, OnLine&& onLine) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  // The next CR and the next LF at or after `from`, or `size`; memchr runs over each stretch
  // once, since a break found is kept until the lines pass it.
  const auto next = [&](char c, std::size_t from) {
    const void* at = from < size ? std::memchr(data + from, c, size - from) : nullptr;
    return at != nullptr ? static_cast<std::size_t>(static_cast<const char*>(at) - data) : size;
  };
  std::size_t nextCr = next('\r', 0);
  std::size_t nextLf = next('\n', 0);
  for (std::size_t start = 0; start < size;) {
    if (nextCr < start) nextCr = next('\r', start);
    if (nextLf < start) nextLf = next('\n', start);
    const std::size_t end = std::min(nextCr, nextLf);
    onLine(start, end - start);
    if (end == size) break;
    start = end + (end == nextCr && nextLf == end + 1 ? 2 : 1);  // CR LF is one break
  }
}

}  // namespace tabrosa
