// The UTF-8 byte-order mark: an editor's marker in front of the text, not part of its first
// line. The formatter takes it off before formatting and puts it back in front afterwards.
#pragma once

#include <string_view>

namespace tabrosa {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

struct ByteOrderMarkSplit {
  std::string_view mark;  // kUtf8ByteOrderMark or empty
  std::string_view body;  // the text behind it
};

// Separates a UTF-8 byte-order mark at the very start of `text` from the rest.
ByteOrderMarkSplit SplitByteOrderMark(std::string_view text);

}  // namespace tabrosa
