/*
 * Turns the program's arguments into a TCommandLine and words the texts printed in answer. The
 * list has to go through WithoutQtOptions first, because the parser knows only help and version
 * and reports any other option as unknown. ParseCommandLine neither prints nor exits; it leaves
 * that to its caller. The option objects serve both the parser and the help text, so their
 * descriptions are written once.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <algorithm>

namespace tabrosa {

namespace {

const QCommandLineOption kHelp({QStringLiteral("h"), QStringLiteral("help")},
                               QStringLiteral("Show this help and exit."));
const QCommandLineOption kVersion({QStringLiteral("v"), QStringLiteral("version")},
                                  QStringLiteral("Show the version and exit."));

// The options of QGuiApplication, QApplication and the X11 platform that take a value: as the
// next argument, or after "=" for -style and -stylesheet.
const QStringList kQtOptionsWithValue = {
    QStringLiteral("platform"),
    QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"),
    QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"),
    QStringLiteral("session"),
    QStringLiteral("display"),
    QStringLiteral("geometry"),
    QStringLiteral("name"),
    QStringLiteral("title"),
    QStringLiteral("visual"),
    QStringLiteral("ncols"),
    QStringLiteral("cmap"),
    QStringLiteral("style"),
    QStringLiteral("stylesheet"),
};
const QStringList kQtOptionsAlone = {
    QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("sync"),
    QStringLiteral("nograb"),  QStringLiteral("dograb"),      QStringLiteral("testability"),
};
// Prefixes for values written in the same word: "-style=fusion" is dropped alone and the argument
// after it stays.
const QStringList kQtOptionsJoined = {QStringLiteral("style="), QStringLiteral("stylesheet="),
                                      QStringLiteral("qmljsdebugger=")};

}  // namespace

// Copies what is not Qt's in one pass. From {tabrosa, -style, fusion, -h, a.pas} it returns
// {tabrosa, -h, a.pas}: the extra ++i steps over "fusion", which would otherwise be taken for the
// file to open.
QStringList WithoutQtOptions(const QStringList& arguments) {
  QStringList kept;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    // The program's name at index 0 must stay, as the parser skips the first entry unread.
    if (i == 0 || !argument.startsWith(u'-')) {
      kept << argument;
      continue;
    }
    // Qt reads "--platform" as "-platform".
    const QString option = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    if (kQtOptionsAlone.contains(option)) continue;
    // As the last argument such an option has no value to skip; it is kept, and the parser then
    // reports it as unknown.
    if (kQtOptionsWithValue.contains(option) && i + 1 < arguments.size()) {
      ++i;
      continue;
    }
    if (std::any_of(kQtOptionsJoined.begin(), kQtOptionsJoined.end(),
                    [&](const QString& joined) { return option.startsWith(joined); }))
      continue;
    kept << argument;
  }
  return kept;
}

TCommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  // "-reverse", a Qt option, is one word and not -r -e -v ...; -h and -v still work.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addOption(kHelp);
  parser.addOption(kVersion);
  TCommandLine result;
  // parse() only records a failure, where process() would print it and end the program. The flags
  // are read even then, so -h beside an unknown option sets both help and error.
  if (!parser.parse(arguments)) result.error = parser.errorText();
  result.help = parser.isSet(kHelp);
  result.version = parser.isSet(kVersion);
  QStringList files = parser.positionalArguments();
  // takeFirst() also removes the name, so a.pas b.pas gives file a.pas and leaves only b.pas as
  // extra.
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
  // The macro is joined to the literals at compile time, so it must be defined as a quoted string.
  return QStringLiteral("tabrosa " TABROSA_VERSION "\n");
}

QString ExtraFilesNote(const QStringList& extraFiles) {
  return QStringLiteral("tabrosa: only the first file is opened; not opened: %1\n")
      .arg(extraFiles.join(QStringLiteral(", ")));
}

}  // namespace tabrosa
