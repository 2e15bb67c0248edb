/*
 * Splits off the byte-order mark, formats the rest with the chosen engine and line break, and puts
 * the mark back last.
 */
#include "file_text_format.h"

#include "byte_order_mark.h"
#include "format.h"

namespace tabrosa::cli {

std::string FormatFileText(std::string_view content, EolChoice eol, FormatEngine engine,
                           const std::vector<LineRange>& onlyLines) {
  const ByteOrderMarkSplit split = SplitByteOrderMark(content);
  FormatOptions options;
  options.engine = engine;
  options.lineBreak = OutputLineBreak(eol, split.body);
  std::string formatted = FormatText(split.body, StoredKeywordLists(), options);
  // Runs before the mark returns, so both texts start at the same first line.
  if (!onlyLines.empty()) formatted = TakeFormattedLines(split.body, formatted, onlyLines);
  if (!split.mark.empty()) formatted.insert(0, split.mark);
  return formatted;
}

}  // namespace tabrosa::cli
