// Reading and writing a whole text file for the editor, through the same file I/O as the
// command-line formatter. A failure throws TCommandFailure with the full path and the
// system's reason. Writing goes through a temporary file, so a failed save never leaves a
// half-written file behind, and it keeps an existing file's permissions and links.
#pragma once

#include <QString>
#include <QStringView>

#include "text_codec.h"

namespace tabrosa {

// The file's text with "\n" line breaks and the encoding it was read in.
TDecodedText ReadTextFile(const QString& path);

// Why `text` cannot be written in `encoding`: the line and the character at `at`.
QString UnencodableMessage(QStringView text, qsizetype at, TTextEncoding encoding);

// Writes `text` ("\n" line breaks) in `encoding` with CR LF line breaks, replacing the file.
// A character the encoding cannot hold is a failure, and then nothing is written.
void WriteTextFile(const QString& path, QStringView text, TTextEncoding encoding);

}  // namespace tabrosa
