/*
 * Splits a leading UTF-8 mark from the text, returning views into the caller's bytes.
 */
#include "byte_order_mark.h"

namespace tabrosa {

ByteOrderMarkSplit SplitByteOrderMark(std::string_view text) {
  if (text.starts_with(kUtf8ByteOrderMark)) {
    return {text.substr(0, kUtf8ByteOrderMark.size()), text.substr(kUtf8ByteOrderMark.size())};
  }
  return {{}, text};
}

}  // namespace tabrosa
