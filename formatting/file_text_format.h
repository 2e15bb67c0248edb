// Formats the whole content of one file as the command writes it: the engine's result with the
// chosen line breaks, in the file's own encoding (a UTF-8 byte-order mark kept in front and
// never indented; UTF-16 formatted as its text in UTF-8 and written back as UTF-16).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/format.h"
#include "engine/text_sink.h"
#include "fileio/io_result.h"
#include "formatting/line_ranges.h"
#include "textfile/decoded_file.h"

namespace tabrosa {

// The text of `file` formatted, before it is encoded, handed to `sink` piece by piece as it
// is made: re-indented, every line followed by the break `eol` asks for. False when the sink
// stopped it.
//
// With `onlyLines`, only the lines in those ranges get their new leading spaces and every
// line keeps its own line break, whatever `eol` says; without, every line is formatted.
bool FormatDecodedTextInto(const DecodedFile& file, EolChoice eol, FormatEngine engine,
                           const std::vector<LineRange>& onlyLines, TextSink& sink);

// The content of `file` formatted, handed to `sink` piece by piece as it is made: that text
// encoded as the file was. False when the sink stopped it. Made again, it gives
// the same bytes.
bool FormatDecodedFileInto(const DecodedFile& file, EolChoice eol, FormatEngine engine,
                           const std::vector<LineRange>& onlyLines, TextSink& sink);

// The same content whole.
std::string FormatDecodedFile(const DecodedFile& file, EolChoice eol, FormatEngine engine,
                              const std::vector<LineRange>& onlyLines = {});

// The same for the bytes `content`, decoded first: handed to `sink` piece by piece. Fails,
// with the reason and before anything reaches `sink`, for content that is no text the
// formatter can write back: UTF-16 that does not decode, UTF-32.
IoResult FormatFileContentInto(std::string_view content, EolChoice eol, FormatEngine engine,
                               const std::vector<LineRange>& onlyLines, TextSink& sink);

// The same content whole.
IoResult FormatFileText(std::string_view content, EolChoice eol, FormatEngine engine,
                        std::string& formatted, const std::vector<LineRange>& onlyLines = {});

}  // namespace tabrosa
