#include "file_text_format.h"

namespace tabrosa {

std::string FormattedText(const DecodedFile& file, EolChoice eol, FormatEngine engine,
                          const std::vector<LineRange>& onlyLines) {
  FormatOptions options;
  options.engine = engine;
  // Line breaks are those of the text: in UTF-16 a break is a code unit, not a byte.
  options.lineBreak = file.LineBreakFor(eol);
  std::string text = FormatText(file.Text(), StoredKeywordLists(), options);
  if (!onlyLines.empty()) text = TakeFormattedLines(file.Text(), text, onlyLines);
  return text;
}

std::string FormatDecodedFile(const DecodedFile& file, EolChoice eol, FormatEngine engine,
                              const std::vector<LineRange>& onlyLines) {
  return file.Encode(FormattedText(file, eol, engine, onlyLines));
}

IoResult FormatFileText(std::string_view content, EolChoice eol, FormatEngine engine,
                        std::string& formatted, const std::vector<LineRange>& onlyLines) {
  formatted.clear();
  DecodedFile file;
  if (DecodeResult decoded = file.Decode(content); !decoded.Ok()) {
    return IoResult::Failure(decoded.Reason());
  }
  formatted = FormatDecodedFile(file, eol, engine, onlyLines);
  return IoResult::Success();
}

}  // namespace tabrosa
