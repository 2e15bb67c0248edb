// What the desktop program takes from its command line: one file to open at start, and the
// usual --help and --version. Qt's own options (-platform, -style, ...) belong to the
// application object; WithoutQtOptions takes them out, so that the command line can be read,
// and refused, before the application object needs a display.
#pragma once

#include <QString>
#include <QStringList>

namespace tabrosa {

struct TCommandLine {
  bool help = false;
  bool version = false;
  QString error;           // why the arguments cannot be used, e.g. an unknown option
  QString file;            // the file to open at start; empty for none
  QStringList extraFiles;  // further file arguments, which are not opened
};

// `arguments` as QCoreApplication::arguments() gives them, the program first.
TCommandLine ParseCommandLine(const QStringList& arguments);

// The arguments without the options that Qt's application object takes for itself (with one
// dash or two, with their values), as it will take them out.
QStringList WithoutQtOptions(const QStringList& arguments);

// The text of --help and of --version.
QString CommandLineHelp();
QString VersionText();
// The note on standard error for file arguments beyond the first.
QString ExtraFilesNote(const QStringList& extraFiles);

}  // namespace tabrosa
