#include <QApplication>
#include <QStyle>
#include <QTimer>
#include <cstdio>

#include "scripts/qt-windows-check/check_window.h"

// Shows the window; with --once it says what it runs on and ends.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  CheckWindow window;
  window.show();
  if (app.arguments().contains("--once")) {
    QTimer::singleShot(0, &app, [&] {
      std::printf("platform %s, style %s, status \"%s\"\n",
                  qPrintable(QGuiApplication::platformName()), qPrintable(app.style()->name()),
                  qPrintable(window.statusBar()->currentMessage()));
      app.quit();
    });
  }
  return app.exec();
}
