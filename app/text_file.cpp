#include "app/text_file.h"

#include <QDir>
#include <QFileInfo>

#include "app/command_runner.h"
#include "app/text_codec.h"
#include "fileio/atomic_file_write.h"
#include "fileio/file_io.h"
#include "ui/file_names.h"

namespace tabrosa {

namespace {

QString FullPath(const QString& path) {
  return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

[[noreturn]] void Fail(std::string_view what, const QString& path, const QString& reason) {
  throw TCommandFailure(FileProblemText(what, path, reason));
}

}  // namespace

QString FileProblemText(std::string_view what, const QString& path, const QString& reason) {
  return ShownName(FileProblemMessage(what, FileSystemName(FullPath(path)), reason.toStdString()));
}

QString UnencodableMessage(QStringView text, qsizetype at, TextEncoding encoding) {
  const qsizetype line = text.first(at).count(u'\n') + 1;
  // A surrogate pair is named as the one character it stands for; a lone surrogate keeps its own
  // value and, not being printable, appears by number only.
  const char32_t code =
      at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate()
          ? QChar::surrogateToUcs4(text[at], text[at + 1])
          : text[at].unicode();
  const QString shown =
      QChar::isPrint(code) ? QStringLiteral("\"%1\" ").arg(QString::fromUcs4(&code, 1)) : QString();
  const QString hex =
      QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(4, u'0');
  return QStringLiteral(
             "Line %1 holds the character %2U+%3, which the file's encoding %4 "
             "cannot hold. Nothing was written.")
      .arg(QString::number(line), shown, hex, EncodingName(encoding));
}

FileContent ReadFileBytes(const QString& path) {
  FileContent bytes;
  if (const IoResult read = ReadWholeFile(FileSystemName(path), bytes); !read.Ok())
    Fail("Cannot read", path, ShownReason(read.Reason()));
  return bytes;
}

void WriteFileBytes(const QString& path, std::string_view bytes) {
  if (const IoResult written = WriteFileContent(FileSystemName(path), bytes); !written.Ok())
    Fail("Cannot save", path, ShownReason(written.Reason()));
}

}  // namespace tabrosa
