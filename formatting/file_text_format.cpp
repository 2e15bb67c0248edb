#include "file_text_format.h"

#include "format.h"
#include "source_text.h"

namespace tabrosa {

IoResult FormatFileText(std::string_view content, EolChoice eol, FormatEngine engine,
                        std::string& formatted, const std::vector<LineRange>& onlyLines) {
  formatted.clear();
  SourceText source;
  if (IoResult decoded = source.Decode(content); !decoded.Ok()) return decoded;
  FormatOptions options;
  options.engine = engine;
  // Line breaks are those of the text: in UTF-16 a break is a code unit, not a byte.
  options.lineBreak = OutputLineBreak(eol, source.Text());
  std::string text = FormatText(source.Text(), StoredKeywordLists(), options);
  if (!onlyLines.empty()) text = TakeFormattedLines(source.Text(), text, onlyLines);
  formatted = source.Encode(std::move(text));
  return IoResult::Success();
}

}  // namespace tabrosa
