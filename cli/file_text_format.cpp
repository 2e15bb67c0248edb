#include "file_text_format.h"

#include "byte_order_mark.h"
#include "format.h"

namespace tabrosa::cli {

std::string FormatFileText(std::string_view content, EolChoice eol) {
  const ByteOrderMarkSplit split = SplitByteOrderMark(content);
  std::string formatted = tabrosa::FormatText(split.body, OutputLineBreak(eol, split.body));
  if (!split.mark.empty()) formatted.insert(0, split.mark);
  return formatted;
}

}  // namespace tabrosa::cli
