// How the desktop program turns a file's text, as the text-file model reads it (see
// decoded_file.h), into editor text and back: UTF-8 (and UTF-16, which the model gives as
// UTF-8) is read as such; 8-bit text is read as Windows-1252, with every one of the 256 byte
// values mapped to a character of its own, so that every byte survives a load and a save.
// In editor text every line break is "\n".
#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

#include "textfile/text_encoding.h"

namespace tabrosa {

// The name shown to the user, e.g. "Windows-1252".
QString EncodingName(TextEncoding encoding);

// The editor text of the file text `text` in `encoding`: its line breaks (CR LF, lone CR,
// lone LF) all "\n".
QString EditorText(std::string_view text, TextEncoding encoding);

struct TFileText {
  std::string bytes;
  // Index in the editor text of the first character the encoding cannot hold, -1 when there
  // is none (then `bytes` hold the whole text).
  qsizetype unencodableAt = -1;
};

// The editor text `text` as file text in `encoding`: Windows-1252 bytes for 8-bit text, UTF-8
// for any other. Line breaks stay "\n".
TFileText FileText(QStringView text, TextEncoding encoding);

}  // namespace tabrosa
