/*
 * Converts names and messages between Qt strings and raw bytes, with the encoding fixed at compile
 * time by platform.
 */
#include "ui/file_names.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace tabrosa {

std::string FileSystemName(const QString& path) {
#ifdef Q_OS_WIN
  return path.toStdString();
#else
  return QFile::encodeName(path).toStdString();
#endif
}

QString ShownName(std::string_view name) {
  // The length is passed along because a string_view need not end in a zero byte.
  const QByteArray bytes(name.data(), static_cast<qsizetype>(name.size()));
#ifdef Q_OS_WIN
  return QString::fromUtf8(bytes);
#else
  return QFile::decodeName(bytes);
#endif
}

std::string NativePath(std::string_view path) {
  // On Windows "src/a.pas" becomes "src\a.pas"; elsewhere the separators stay as they are.
  return FileSystemName(QDir::toNativeSeparators(ShownName(path)));
}

QString ShownReason(std::string_view reason) {
  const QByteArray bytes(reason.data(), static_cast<qsizetype>(reason.size()));
#ifdef Q_OS_WIN
  return QString::fromUtf8(bytes);
#else
  return QString::fromLocal8Bit(bytes);
#endif
}

}  // namespace tabrosa
