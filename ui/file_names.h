// Names and the system's reasons between Qt's strings and the bytes that fileio/ takes and
// gives: UTF-8 on Windows (fileio/ turns it into the system's UTF-16, so any name survives
// whatever the code page), elsewhere the bytes the file system holds, in the locale's encoding
// as Qt reads names.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace tabrosa {

// `path` as fileio/ takes it.
std::string FileSystemName(const QString& path);

// A name or path that fileio/ gave, to be shown.
QString ShownName(std::string_view name);

// `path` from fileio/ with the system's own separators ("\\" on Windows), as messages name it.
std::string NativePath(std::string_view path);

// A reason that fileio/ gave (the system's message for a failure), to be shown.
QString ShownReason(std::string_view reason);

}  // namespace tabrosa
