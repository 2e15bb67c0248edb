// Tabrosa: re-indents Delphi / Object Pascal source text.
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <cstdio>

#include "command_line.h"
#include "form_lifetime.h"
#include "forms.h"
#include "temporary_file_removal.h"
#include "tform1.h"

namespace {

void Print(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
}

// --help, --version and unusable arguments are answered without opening a window, so they
// work without a display too. Answers the exit code, or -1 to start the program.
int AnswerWithoutWindows(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QFile::decodeName(argv[i]);
  const tabrosa::TCommandLine commandLine = tabrosa::ParseCommandLine(arguments);
  if (commandLine.help) {
    Print(stdout, tabrosa::CommandLineHelp());
    return 0;
  }
  if (commandLine.version) {
    Print(stdout, tabrosa::VersionText());
    return 0;
  }
  return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (const int exitCode = AnswerWithoutWindows(argc, argv); exitCode >= 0) return exitCode;

  // Before Qt starts its threads: Save and the Project batch write through temporary files,
  // which a signal taken by any thread must remove.
  tabrosa::PrepareTemporaryFileRemoval();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tabrosa"));
  QApplication::setOrganizationName(QStringLiteral("Tabrosa"));
  QApplication::setApplicationVersion(QStringLiteral(TABROSA_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("tabrosa"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tabrosa.png")));

  // Qt's own options are gone from the arguments now.
  const tabrosa::TCommandLine commandLine = tabrosa::ParseCommandLine(QApplication::arguments());
  if (!commandLine.error.isEmpty()) {
    Print(stderr, QStringLiteral("tabrosa: %1\nTry 'tabrosa --help'.\n").arg(commandLine.error));
    return 2;
  }
  if (!commandLine.extraFiles.isEmpty())
    Print(stderr, tabrosa::ExtraFilesNote(commandLine.extraFiles));

  tabrosa::CreateForms();
  tabrosa::Form1->show();
  if (!commandLine.file.isEmpty()) tabrosa::Form1->OpenFile(commandLine.file);
  const int exitCode = QApplication::exec();
  tabrosa::DestroyForms();
  return exitCode;
}
