// Tabrosa: re-indents Delphi / Object Pascal source text.
#include <QApplication>
#include <QIcon>

#include "forms.h"
#include "tform1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tabrosa"));
  QApplication::setDesktopFileName(QStringLiteral("tabrosa"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tabrosa.png")));

  tabrosa::CreateForms();
  tabrosa::Form1->show();
  const int exitCode = QApplication::exec();
  tabrosa::DestroyForms();
  return exitCode;
}
