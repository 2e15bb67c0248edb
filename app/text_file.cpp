#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "command_runner.h"

namespace {

QString FullPath(const QString& path) {
  return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

[[noreturn]] void Fail(const QString& what, const QString& path, const QString& reason) {
  throw TCommandFailure(QStringLiteral("%1 \"%2\".\n%3").arg(what, FullPath(path), reason));
}

}  // namespace

QString UnencodableMessage(QStringView text, qsizetype at, TTextEncoding encoding) {
  const qsizetype line = text.first(at).count(u'\n') + 1;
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

TDecodedText ReadTextFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    Fail(QStringLiteral("Cannot open file"), path, file.errorString());
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    Fail(QStringLiteral("Cannot read file"), path, file.errorString());
  return DecodeText(bytes);
}

void WriteTextFile(const QString& path, QStringView text, TTextEncoding encoding) {
  const TEncodedText encoded = EncodeText(text, encoding);
  if (encoded.unencodableAt >= 0)
    Fail(QStringLiteral("Cannot save file"), path,
         UnencodableMessage(text, encoded.unencodableAt, encoding));

  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    Fail(QStringLiteral("Cannot create file"), path, file.errorString());
  if (file.write(encoded.bytes) != encoded.bytes.size() || !file.commit())
    Fail(QStringLiteral("Cannot write file"), path, file.errorString());
}
