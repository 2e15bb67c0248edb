#include "formatting/file_text_format.h"

#include "formatting/encoded_text_sink.h"
#include "formatting/line_limit.h"

namespace tabrosa {

namespace {

FormatOptions OptionsFor(const DecodedFile& file, EolChoice eol, FormatEngine engine) {
  FormatOptions options;
  options.engine = engine;
  // Line breaks are those of the text: in UTF-16 a break is a code unit, not a byte.
  options.lineBreak = file.LineBreakFor(eol);
  return options;
}

// Room for the formatted content of a text of `size` bytes, which indentation makes longer.
std::size_t ExpectedFormattedSize(std::size_t size) {
  return size + size / 8;
}

}  // namespace

bool FormatDecodedTextInto(const DecodedFile& file, EolChoice eol, FormatEngine engine,
                           const std::vector<LineRange>& onlyLines, TextSink& sink) {
  const FormatOptions options = OptionsFor(file, eol, engine);
  if (onlyLines.empty()) return FormatTextInto(file.Text(), StoredKeywordLists(), options, sink);
  // Past the last range's last line, the rest of the text is copied rather than formatted.
  FormattedLinesSink taken(file.Text(), onlyLines, sink);
  LineLimitSink upToLastRange(taken.LastLine(), taken);
  const bool ended = FormatTextInto(file.Text(), StoredKeywordLists(), options, upToLastRange);
  return (ended || upToLastRange.Reached()) && taken.Finish();
}

bool FormatDecodedFileInto(const DecodedFile& file, EolChoice eol, FormatEngine engine,
                           const std::vector<LineRange>& onlyLines, TextSink& sink) {
  EncodedTextSink encoded(file.Mark(), sink);
  return FormatDecodedTextInto(file, eol, engine, onlyLines, encoded) && encoded.Finish();
}

std::string FormatDecodedFile(const DecodedFile& file, EolChoice eol, FormatEngine engine,
                              const std::vector<LineRange>& onlyLines) {
  std::string formatted;
  formatted.reserve(ExpectedFormattedSize(file.Text().size()));
  StringSink sink(formatted);
  FormatDecodedFileInto(file, eol, engine, onlyLines, sink);
  return formatted;
}

IoResult FormatFileContentInto(std::string_view content, EolChoice eol, FormatEngine engine,
                               const std::vector<LineRange>& onlyLines, TextSink& sink) {
  DecodedFile file;
  if (DecodeResult decoded = file.Decode(content); !decoded.Ok()) {
    return IoResult::Failure(decoded.Reason());
  }
  FormatDecodedFileInto(file, eol, engine, onlyLines, sink);
  return IoResult::Success();
}

IoResult FormatFileText(std::string_view content, EolChoice eol, FormatEngine engine,
                        std::string& formatted, const std::vector<LineRange>& onlyLines) {
  formatted.clear();
  formatted.reserve(ExpectedFormattedSize(content.size()));
  StringSink sink(formatted);
  IoResult result = FormatFileContentInto(content, eol, engine, onlyLines, sink);
  if (!result.Ok()) std::string().swap(formatted);
  return result;
}

}  // namespace tabrosa
