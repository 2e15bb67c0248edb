// Tabrosa: re-indents Delphi / Object Pascal source text.
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <cstdio>

#include "app/command_line.h"
#include "app/form_lifetime.h"
#include "app/forms.h"
#include "app/tform1.h"
#include "fileio/temporary_file_removal.h"
#include "platform/parent_console.h"
#include "platform/program_start.h"
#include "ui/file_names.h"

namespace {

void Print(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
}

// The command line as the program will use it, read from the raw arguments before the
// application object exists: --help, --version and unusable arguments are answered without a
// display.
tabrosa::TCommandLine ReadCommandLine(int argc, char* argv[]) {
  // The program's own arguments come from platform/, which on Windows reads them from the
  // UTF-16 command line: argv there is in the code page, which may lack a file's name.
  QStringList arguments{argc > 0 ? QFile::decodeName(argv[0]) : QStringLiteral("tabrosa")};
  for (const std::string& argument : tabrosa::ProgramArguments(argc, argv))
    arguments << tabrosa::ShownName(argument);
  return tabrosa::ParseCommandLine(tabrosa::WithoutQtOptions(arguments));
}

// Answers the exit code, or -1 to start the program.
int AnswerWithoutWindows(const tabrosa::TCommandLine& commandLine) {
  if (commandLine.help || commandLine.version || !commandLine.error.isEmpty())
    tabrosa::UseParentConsole();
  if (commandLine.help) {
    Print(stdout, tabrosa::CommandLineHelp());
    return 0;
  }
  if (commandLine.version) {
    Print(stdout, tabrosa::VersionText());
    return 0;
  }
  if (!commandLine.error.isEmpty()) {
    Print(stderr, QStringLiteral("tabrosa: %1\nTry 'tabrosa --help'.\n").arg(commandLine.error));
    return 2;
  }
  return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
  const tabrosa::TCommandLine commandLine = ReadCommandLine(argc, argv);
  if (const int exitCode = AnswerWithoutWindows(commandLine); exitCode >= 0) return exitCode;

  // Before Qt starts its threads: Save and the Project batch write through temporary files,
  // which a signal taken by any thread must remove.
  tabrosa::PrepareTemporaryFileRemoval();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tabrosa"));
  QApplication::setOrganizationName(QStringLiteral("Tabrosa"));
  QApplication::setApplicationVersion(QStringLiteral(TABROSA_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("tabrosa"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tabrosa.png")));
  // A chosen menu closes at once, as classic menus do: a fading menu would stay over the
  // text while a long command holds the event loop.
  QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
  QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);

  if (!commandLine.extraFiles.isEmpty())
    Print(stderr, tabrosa::ExtraFilesNote(commandLine.extraFiles));

  tabrosa::CreateForms();
  tabrosa::Form1->show();
  if (!commandLine.file.isEmpty()) tabrosa::Form1->OpenFile(commandLine.file);
  const int exitCode = QApplication::exec();
  tabrosa::DestroyForms();
  return exitCode;
}
