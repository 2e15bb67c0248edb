#include "command_line.h"

#include <QCommandLineParser>

namespace tabrosa {

namespace {

const QCommandLineOption kHelp({QStringLiteral("h"), QStringLiteral("help")},
                               QStringLiteral("Show this help and exit."));
const QCommandLineOption kVersion({QStringLiteral("v"), QStringLiteral("version")},
                                  QStringLiteral("Show the version and exit."));

}  // namespace

TCommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  // "-reverse", a Qt option, is one word and not -r -e -v ...; -h and -v still work.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addOption(kHelp);
  parser.addOption(kVersion);
  TCommandLine result;
  if (!parser.parse(arguments)) result.error = parser.errorText();
  result.help = parser.isSet(kHelp);
  result.version = parser.isSet(kVersion);
  QStringList files = parser.positionalArguments();
  if (!files.isEmpty()) result.file = files.takeFirst();
  result.extraFiles = files;
  return result;
}

QString CommandLineHelp() {
  // Written out rather than generated, so that it names the program as installed; help2man
  // makes the manual page from it.
  return QStringLiteral(
             "Usage: tabrosa [OPTION]... [FILE]\n"
             "Re-indent Delphi / Object Pascal source text in a desktop editor.\n"
             "\n"
             "FILE is loaded into the editor at start, as \"Files -> Load\" does. Only one file "
             "is\n"
             "opened; the command-line formatter tabrosa-format takes many.\n"
             "\n"
             "Options:\n"
             "  -h, --help     %1\n"
             "  -v, --version  %2\n"
             "\n"
             "The options of Qt applications (for example -platform or -style) are taken as "
             "well.\n")
      .arg(kHelp.description(), kVersion.description());
}

QString VersionText() {
  return QStringLiteral("tabrosa " TABROSA_VERSION "\n");
}

QString ExtraFilesNote(const QStringList& extraFiles) {
  return QStringLiteral("tabrosa: only the first file is opened; not opened: %1\n")
      .arg(extraFiles.join(QStringLiteral(", ")));
}

}  // namespace tabrosa
