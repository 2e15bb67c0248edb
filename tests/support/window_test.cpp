/*
 * Surrounds each test function with fresh windows and an empty error list, then checks what the
 * test left behind. ErrorRecorder's function writes into this object and must not outlive it.
 */
#include "tests/support/window_test.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace tabrosa::testing {

std::function<void(const QString&)> WindowTest::ErrorRecorder() {
  return [this](const QString& message) { errors_ << message; };
}

void WindowTest::init() {
  errors_.clear();
  errorsExpected_ = false;
  MakeWindows();
}

void WindowTest::cleanup() {
  // Copied before the windows go. They are destroyed ahead of the checks because a failing
  // QVERIFY2 returns at once.
  const QStringList unexpected = errorsExpected_ ? QStringList() : errors_;
  DestroyWindows();
  // A window left open would be seen, and perhaps clicked, by the next test.
  QStringList leftOpen;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible()) leftOpen << window->objectName() + " " + window->windowTitle();
  }
  QVERIFY2(leftOpen.isEmpty(), qPrintable("left open: " + leftOpen.join(", ")));
  QVERIFY2(unexpected.isEmpty(), qPrintable("unexpected error boxes:\n" + unexpected.join("\n")));
}

}  // namespace tabrosa::testing
