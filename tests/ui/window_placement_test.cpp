// FitIntoArea: where a window's frame goes on the screen's available area.
#include "ui/window_placement.h"

#include <QTest>

namespace tabrosa {

// Feeds FitIntoArea a table of window frames and screen areas and compares the returned rectangle
// exactly. The rows with ratio 1.0 cover keeping, moving, shrinking and the least size; those with
// 1.25 also need the frame to end inside the area once it is rounded to device pixels. A default
// QSize() stands where a row sets no least size.
class TWindowPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void fitsIntoTheArea_data() {
    QTest::addColumn<QRect>("outer");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("fitted");
    QTest::addColumn<qreal>("ratio");
    const QRect laptop(0, 0, 1024, 640);
    QTest::newRow("fits: kept") << QRect(246, 266, 477, 316) << laptop << QSize()
                                << QRect(246, 266, 477, 316) << 1.0;
    // From y 255 a height of 393 would end at 648, so the frame moves up to 640 - 393 = 247.
    QTest::newRow("too low: moved up")
        << QRect(322, 255, 519, 393) << laptop << QSize() << QRect(322, 247, 519, 393) << 1.0;
    QTest::newRow("too far right and low")
        << QRect(166, 93, 870, 600) << laptop << QSize() << QRect(154, 40, 870, 600) << 1.0;
    QTest::newRow("above and left: moved on")
        << QRect(-20, -30, 100, 100) << laptop << QSize() << QRect(0, 0, 100, 100) << 1.0;
    QTest::newRow("larger: shrunk") << QRect(166, 93, 870, 600) << QRect(0, 0, 640, 400) << QSize()
                                    << QRect(0, 0, 640, 400) << 1.0;
    // A height of 465 cannot go into 400 and may not shrink, so y becomes the area's top and the
    // bottom hangs out. x stays, as 170 + 305 = 475 is within 640.
    QTest::newRow("not below its least size: top left on the area")
        << QRect(170, -20, 305, 465) << QRect(0, 0, 640, 400) << QSize(305, 465)
        << QRect(170, 0, 305, 465) << 1.0;
    QTest::newRow("area not at the origin") << QRect(0, 0, 200, 100) << QRect(100, 30, 500, 300)
                                            << QSize() << QRect(100, 30, 200, 100) << 1.0;
    // At 125 % the laptop's 1280 x 800 device pixels are 1024 x 640: placed at 154 the window
    // would start at device pixel 193 (192.5 rounded) and be 1088 wide, one beyond the edge.
    QTest::newRow("at 125 %: inside in device pixels, moved")
        << QRect(166, 93, 870, 600) << laptop << QSize() << QRect(153, 40, 870, 600) << 1.25;
    // x 2 is device pixel 2.5, rounded to 3, and 1022 wide is 1277.5, rounded to 1278: the end,
    // 1281, is beyond 1280. At 1021 the width rounds to 1276 and the end is 1279.
    QTest::newRow("at 125 %: inside in device pixels, shrunk where it cannot move")
        << QRect(2, 0, 1022, 640) << QRect(2, 0, 1022, 640) << QSize() << QRect(2, 0, 1021, 640)
        << 1.25;
    QTest::newRow("at 125 %: a window well inside stays")
        << QRect(246, 266, 477, 316) << laptop << QSize() << QRect(246, 266, 477, 316) << 1.25;
  }
  void fitsIntoTheArea() {
    QFETCH(QRect, outer);
    QFETCH(QRect, area);
    QFETCH(QSize, minimum);
    QFETCH(QRect, fitted);
    QFETCH(qreal, ratio);
    QCOMPARE(FitIntoArea(outer, area, minimum, ratio), fitted);
  }
};

}  // namespace tabrosa

QTEST_MAIN(tabrosa::TWindowPlacementTest)
#include "window_placement_test.moc"
