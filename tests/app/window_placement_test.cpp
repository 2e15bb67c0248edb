// Every window stays on the screen: where its stored place fits the screen's available area
// it keeps it, otherwise it is moved onto the area, and shrunk where it is larger. Run on
// screens of several sizes (see CMakeLists.txt); the window layouts' places are those of a
// desktop of 1280 x 1024 pixels or more.
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include "app/forms.h"
#include "app/tform1.h"
#include "app/tform2.h"
#include "project/project_window.h"
#include "stats/statistics_window.h"
#include "tests/app/form_fixture.h"
#include "ui/info_form.h"

namespace tabrosa {

namespace {

QWidget* WindowNamed(const QString& name) {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == name) return window;
  return nullptr;
}

}  // namespace

class TWindowPlacementTest : public TFormTest {
  Q_OBJECT

 private slots:
  void everyWindowIsOnTheScreen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QRect>("stored");  // null: centred
    QTest::newRow("main window") << "Form1"
                                 << ""
                                 << "" << QRect(166, 93, 870, 600);
    QTest::newRow("Options") << "Form2"
                             << "Options"
                             << "Functions" << QRect(322, 255, 519, 393);
    QTest::newRow("statistics") << "Form3"
                                << "Commands"
                                << "Sourcecode information" << QRect(246, 266, 477, 316);
    QTest::newRow("Project") << "Form4"
                             << "Files"
                             << "Load Project" << QRect(359, 201, 685, 417);
    QTest::newRow("About box") << "InfoForm"
                               << "?"
                               << "?" << QRect();
  }
  void everyWindowIsOnTheScreen() {
    QFETCH(QString, name);
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(QRect, stored);
    if (!menu.isEmpty()) fixture_->Choose(menu, item);
    QWidget* window = WindowNamed(name);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    const QString where = QStringLiteral("%1,%2 %3x%4 on %5x%6")
                              .arg(frame.x())
                              .arg(frame.y())
                              .arg(frame.width())
                              .arg(frame.height())
                              .arg(area.width())
                              .arg(area.height());
    // The title bar, and with it the way to move the window, is always on the area.
    QVERIFY2(area.contains(frame.topLeft()), qPrintable(where));
    const bool fixedSize = window->minimumSize() == window->maximumSize();
    const QSize smallest = fixedSize ? frame.size() : window->minimumSize();
    if (smallest.width() <= area.width() && smallest.height() <= area.height())
      QVERIFY2(area.contains(frame), qPrintable(where));
    // A stored place that fits is kept as it is.
    if (!stored.isNull() && area.contains(stored)) QCOMPARE(frame, stored);
    // Moved only as far as needed: an edge that fitted stays.
    if (!stored.isNull() && stored.left() >= area.left() &&
        stored.left() + frame.width() <= area.right() + 1)
      QCOMPARE(frame.left(), stored.left());
  }
};

}  // namespace tabrosa

QTEST_MAIN(tabrosa::TWindowPlacementTest)
#include "window_placement_test.moc"
