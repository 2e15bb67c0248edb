// Reading and writing a whole text file for the editor, through the same file I/O as the
// command-line formatter. A failure throws TCommandFailure with the full path and the
// system's reason. Writing goes through a temporary file, so a failed save never leaves a
// half-written file behind, and it keeps an existing file's permissions and links.
#pragma once

#include <QString>
#include <QStringView>
#include <string_view>

#include "fileio/file_content.h"
#include "textfile/text_encoding.h"

namespace tabrosa {

// The message for a file's problem: what failed, the file's full path and the reason.
QString FileProblemText(std::string_view what, const QString& path, const QString& reason);

// The file's bytes, as they were read.
FileContent ReadFileBytes(const QString& path);

// Why `text` cannot be written in `encoding`: the line and the character at `at`.
QString UnencodableMessage(QStringView text, qsizetype at, TextEncoding encoding);

// Writes `bytes` as the file's whole content, replacing the file.
void WriteFileBytes(const QString& path, std::string_view bytes);

}  // namespace tabrosa
