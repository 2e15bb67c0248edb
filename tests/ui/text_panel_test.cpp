// The scrolling text panel: its motion, driven tick by tick, and the picture it draws.
#include <climits>

#include <QTimer>
#include <QtTest>

#include "tests/support/window_test.h"
#include "tests/ui/ink.h"
#include "ui/pixel_font.h"
#include "ui/text_panel.h"

using namespace tabrosa;
using tabrosa::test::HasInk;
using tabrosa::test::InkBounds;

// Checks the scrolling panel from three sides: its motion through TopLine and ScrollOffset, its
// picture through the dark pixels that InkBounds finds, and its timer. MakeStill puts a panel into
// a known state with its timer off, so that the text moves only when a test calls Tick. Position
// folds top line and offset into one number. Line heights are asked of the panel, as they depend
// on the font the system supplies. The enums are registered as metatypes because data-driven tests
// keep them in table columns.
Q_DECLARE_METATYPE(tabrosa::TAlignment)
Q_DECLARE_METATYPE(tabrosa::TBiDiMode)

namespace {

// A panel that only moves when the test ticks it: plain white, no frame, left-aligned text.
void MakeStill(TTextPanel& panel, const QStringList& items, QSize size = QSize(200, 100)) {
  // With the timer left on, a tick could slip in whenever a test lets events be processed, and the
  // counted offsets would be wrong.
  panel.SetEnableTimer(false);
  panel.SetBevelOuter(TBevelCut::bvNone);
  panel.SetColor(Qt::white);
  panel.SetTextFont(PixelFont(QStringLiteral("Arial"), 13));
  panel.SetItems(items);
  panel.resize(size);
  // LineHeight() is 0 until something has been drawn, and both RowBand and Position multiply by
  // it.
  panel.Paint();  // measures the line height, as the first drawing does
}

// The band of the picture that row `row` covers.
QRect RowBand(const TTextPanel& panel, int row) {
  // The offset is zero or negative, so row 0 starts at or above the top edge. With a line height
  // of 15 and an offset of -4, row 2 covers y 26 to 40.
  return QRect(0, panel.ScrollOffset() + row * panel.LineHeight(), panel.width(),
               panel.LineHeight());
}

// Where the text stands: lines passed times line height, less the offset.
long long Position(const TTextPanel& panel) {
  return static_cast<long long>(panel.TopLine()) * panel.LineHeight() - panel.ScrollOffset();
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself but fills
// the table for the slot of the same name, which then runs once per row.
class TextPanelTest : public testing::WindowTest {
  Q_OBJECT

 private slots:
  void NewPanelHasItsDefaults() {
    TTextPanel panel;
    QCOMPARE(panel.Interval(), 30u);
    QCOMPARE(panel.StepSize(), 1);
    QVERIFY(panel.EnableTimer());
    QCOMPARE(panel.TextAlignment(), TAlignment::taLeftJustify);
    QVERIFY(panel.Items().isEmpty());
    QCOMPARE(panel.TopLine(), 0);
    QCOMPARE(panel.ScrollOffset(), 0);
    QCOMPARE(panel.LineHeight(), 0);
    QVERIFY(panel.Timer().isActive());
    QCOMPARE(panel.Timer().interval(), 30);
    QCOMPARE(panel.Timer().objectName(), QStringLiteral("Timer"));
  }

  void FirstTickBeforeAnyDrawingAdvancesTheTopLine() {
    TTextPanel panel;
    panel.SetEnableTimer(false);
    panel.SetItems({"A", "B", "C"});
    panel.Tick();
    // The line height is still 0 when this tick moves the text, so a single pixel is enough to
    // pass a line, and the offset keeps its -1.
    QCOMPARE(panel.TopLine(), 1);
    QCOMPARE(panel.ScrollOffset(), -1);
    QVERIFY(panel.LineHeight() > 0);  // the tick's drawing measured it
  }

  void EachLineTakesLineHeightTicksToPass() {
    TTextPanel panel;
    MakeStill(panel, {"A", "B", "C"});
    const int lineHeight = panel.LineHeight();
    QVERIFY(lineHeight > 1);
    // The offset counts down to 1 - lineHeight. The tick that would bring it to -lineHeight sets
    // it to 0 and moves the top line on instead.
    for (int tick = 1; tick < lineHeight; ++tick) {
      panel.Tick();
      QCOMPARE(panel.ScrollOffset(), -tick);
      QCOMPARE(panel.TopLine(), 0);
    }
    panel.Tick();
    QCOMPARE(panel.ScrollOffset(), 0);
    QCOMPARE(panel.TopLine(), 1);
    for (int tick = 0; tick < 3 * lineHeight; ++tick) panel.Tick();
    QCOMPARE(panel.TopLine(), 1);  // three lines later the loop is where it was
    QCOMPARE(panel.ScrollOffset(), 0);
  }

  // Any step keeps the motion steady: the text moves exactly StepSize pixels per tick and
  // the offset stays within one line.
  void AnyStepSizeMovesSteadily_data() {
    // Steps are given as line heights plus pixels because the line height is known only at run
    // time. At 15 pixels, "a line and a bit" is 15 + 3 = 18 and "a line and a bit down" is -15 - 2
    // = -17.
    QTest::addColumn<int>("lineHeightsPerStep");
    QTest::addColumn<int>("extra");
    QTest::newRow("still") << 0 << 0;
    QTest::newRow("one pixel") << 0 << 1;
    QTest::newRow("one line") << 1 << 0;
    QTest::newRow("a line and a bit") << 1 << 3;
    QTest::newRow("two lines and a bit") << 2 << 5;
    QTest::newRow("one pixel down") << 0 << -1;
    QTest::newRow("a line and a bit down") << -1 << -2;
  }
  void AnyStepSizeMovesSteadily() {
    QFETCH(int, lineHeightsPerStep);
    QFETCH(int, extra);
    QStringList items;
    // A thousand lines are far more than five ticks of the largest step can pass, so a distance
    // that is off by a few lines cannot look right through the modulo.
    for (int i = 0; i < 1000; ++i) items << QString::number(i);
    TTextPanel panel;
    MakeStill(panel, items);
    const int lineHeight = panel.LineHeight();
    const int step = lineHeightsPerStep * lineHeight + extra;
    panel.SetStepSize(step);
    const long long loop = 1000LL * lineHeight;
    const long long start = Position(panel);
    for (int tick = 1; tick <= 5; ++tick) {
      panel.Tick();
      QVERIFY(panel.ScrollOffset() <= 0);
      QVERIFY(panel.ScrollOffset() > -lineHeight);
      // The remainder takes the sign of the dividend in C++, so adding loop and taking it again
      // brings both sides into 0 to loop - 1. With a line height of 15 the loop is 15000 pixels,
      // and one tick of -17 gives 14983.
      QCOMPARE(((Position(panel) - start) % loop + loop) % loop,
               ((static_cast<long long>(tick) * step) % loop + loop) % loop);
    }
  }

  void HugeStepSizesStayInRange() {
    TTextPanel panel;
    MakeStill(panel, {"A", "B", "C"});
    // The negative of INT_MIN does not fit an int, so the two steps probe the arithmetic at its
    // edges. The panel is not reset between them: the second tick starts where the first left the
    // text.
    for (const int step : {INT_MAX, INT_MIN}) {
      panel.SetStepSize(step);
      panel.Tick();
      QVERIFY(panel.ScrollOffset() <= 0 && panel.ScrollOffset() > -panel.LineHeight());
      QVERIFY(panel.TopLine() >= 0 && panel.TopLine() < 3);
    }
  }

  void RowsFollowTopLineInALoop() {
    TTextPanel panel;
    MakeStill(panel, {"A", "B", "C"});
    const QList<int> shown{panel.RowLine(0), panel.RowLine(1), panel.RowLine(2), panel.RowLine(3),
                           panel.RowLine(4)};
    QCOMPARE(shown, (QList<int>{1, 2, 0, 1, 2}));  // B, C, A, B, C

    TTextPanel single;
    MakeStill(single, {"only"});
    QCOMPARE(single.RowLine(0), 0);
    QCOMPARE(single.RowLine(7), 0);
  }

  void ShortenedListStartsAgainFromTheFirstLine() {
    TTextPanel panel;
    MakeStill(panel, {"A", "B", "C"});
    // A step of one line height makes each tick pass one whole line.
    panel.SetStepSize(panel.LineHeight());
    panel.Tick();
    panel.Tick();
    QCOMPARE(panel.TopLine(), 2);
    panel.SetItems({"X", "Y"});
    QCOMPARE(panel.TopLine(), 2);  // new lines keep the position
    QCOMPARE(panel.RowLine(0), 0);
    panel.Tick();
    QCOMPARE(panel.TopLine(), 1);  // (2 + 1) modulo 2
  }

  void EmptyListDrawsNothingOfItsOwn() {
    TTextPanel panel;
    MakeStill(panel, {});
    // Bevel and caption are set so that there is something that could wrongly appear.
    panel.SetBevelOuter(TBevelCut::bvRaised);
    panel.SetBevelWidth(3);
    panel.SetCaption(QStringLiteral("Caption"));
    for (int tick = 0; tick < 50; ++tick) panel.Tick();
    QCOMPARE(panel.TopLine(), 0);
    QVERIFY(panel.ComposePicture().isNull());
    const QImage shown = panel.grab().toImage();
    // The point (1, 1) lies inside where the three pixel bevel would be, and (100, 50) is the
    // middle of the panel.
    for (const QPoint corner : {QPoint(0, 0), QPoint(1, 1), QPoint(199, 99), QPoint(100, 50)}) {
      QCOMPARE(shown.pixel(corner), QColor(Qt::white).rgb());  // no bevel, no text
    }
    QVERIFY(!HasInk(shown, shown.rect()));
  }

  void CaptionIsNeverDrawn() {
    TTextPanel panel;
    // Two empty lines and not an empty list: without lines the picture would be null, and the
    // search for ink would prove nothing.
    MakeStill(panel, {"", ""});
    panel.SetCaption(QStringLiteral("WWWWWWWW"));
    const QImage picture = panel.ComposePicture();
    QCOMPARE(picture.size(), panel.size());
    QVERIFY(!HasInk(picture, picture.rect()));
  }

  // Lines "", "W" and a long one show in the rows as: W, long, nothing, W, long, nothing.
  void PictureShowsTheRowsInOrder() {
    TTextPanel panel;
    MakeStill(panel, {"", "W", "WWWWWWWWWW"}, QSize(200, 200));
    const QImage picture = panel.ComposePicture();
    // The division counts only rows that fit as a whole; six of them show the three lines twice,
    // so the loop is seen as well.
    const int rows = panel.height() / panel.LineHeight();
    QVERIFY(rows >= 6);
    for (int row = 0; row < rows; ++row) {
      const QRect ink = InkBounds(picture, RowBand(panel, row));
      switch (row % 3) {
        case 0:
          QVERIFY2(!ink.isEmpty() && ink.width() < 20, qPrintable(QString::number(row)));
          break;
        case 1:
          QVERIFY2(ink.width() > 60, qPrintable(QString::number(row)));
          break;
        case 2:
          QVERIFY2(ink.isEmpty(), qPrintable(QString::number(row)));
          break;
      }
    }
  }

  void PictureMovesUpOnePixelPerTick() {
    TTextPanel panel;
    MakeStill(panel, {"", "W"});
    const int before = InkBounds(panel.ComposePicture(), panel.rect()).top();
    panel.Tick();
    panel.Tick();
    panel.Tick();
    const int after = InkBounds(panel.ComposePicture(), panel.rect()).top();
    QCOMPARE(after, before - 3);
  }

  // N + 1 rows reach into the last partial line; below them nothing is drawn.
  void RowsFillTheHeightAndNoMore() {
    TTextPanel panel;
    MakeStill(panel, {"W"});
    const int lineHeight = panel.LineHeight();
    // Three whole lines and half of a fourth. With a line height of 15 the panel is 52 high, and
    // the band from y 45 on shows only 7 of its pixel rows; InkBounds clips the rest.
    panel.resize(200, 3 * lineHeight + lineHeight / 2);
    QImage picture = panel.ComposePicture();
    QVERIFY(HasInk(picture, QRect(0, 3 * lineHeight, 200, lineHeight)));

    // With a line height of 15 the panel is 49 high. After 14 ticks the offset is -14, the four
    // rows end at -14 + 60 = 46, and pixel rows 46 to 48 have to stay blank.
    panel.resize(200, 3 * lineHeight + 4);
    for (int tick = 1; tick < lineHeight; ++tick) panel.Tick();  // offset 1 - lineHeight
    picture = panel.ComposePicture();
    const int rowsEnd = panel.ScrollOffset() + 4 * lineHeight;
    QVERIFY(rowsEnd < panel.height());
    QVERIFY(!HasInk(picture, QRect(0, rowsEnd, 200, panel.height() - rowsEnd)));
  }

  void RowsKeepThreePixelsFromTheSides() {
    TTextPanel panel;
    // The line is far wider than the panel, so it has to be cut at the sides whichever way it is
    // aligned.
    MakeStill(panel, {QString(200, QLatin1Char('W'))});
    for (const TAlignment alignment : {TAlignment::taLeftJustify, TAlignment::taRightJustify}) {
      panel.SetTextAlignment(alignment);
      const QImage picture = panel.ComposePicture();
      const QRect ink = InkBounds(picture, picture.rect());
      QVERIFY(ink.left() >= 3);
      // right() is the last column with ink. In a panel 200 wide, columns 197 to 199 stay blank,
      // so it is at most 196.
      QVERIFY(ink.right() <= panel.width() - 4);
      QVERIFY(ink.width() > panel.width() - 12);
    }
  }

  void AlignmentPlacesTheText_data() {
    QTest::addColumn<TAlignment>("alignment");
    QTest::newRow("left") << TAlignment::taLeftJustify;
    QTest::newRow("right") << TAlignment::taRightJustify;
    QTest::newRow("centre") << TAlignment::taCenter;
  }
  void AlignmentPlacesTheText() {
    QFETCH(TAlignment, alignment);
    TTextPanel panel;
    MakeStill(panel, {"WWW"});
    panel.SetTextAlignment(alignment);
    panel.SetBiDiMode(TBiDiMode::bdRightToLeft);  // no effect on a left-to-right system
    const QImage picture = panel.ComposePicture();
    const QRect ink = InkBounds(picture, picture.rect());
    QVERIFY(!ink.isEmpty());
    switch (alignment) {
      case TAlignment::taLeftJustify:
        // The slack of a few pixels allows for the blank space that a font leaves beside a letter.
        QVERIFY(ink.left() >= 3 && ink.left() <= 6);
        break;
      case TAlignment::taRightJustify:
        QVERIFY(ink.right() <= panel.width() - 4 && ink.right() >= panel.width() - 8);
        break;
      case TAlignment::taCenter:
        QVERIFY(qAbs(ink.center().x() - panel.width() / 2) <= 2);
        break;
    }
  }

  void RightToLeftRuleOnlyOnRightToLeftSystems_data() {
    QTest::addColumn<TAlignment>("alignment");
    QTest::addColumn<TBiDiMode>("mode");
    QTest::addColumn<bool>("systemRightToLeft");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<bool>("rightToLeftReading");
    using A = TAlignment;
    using B = TBiDiMode;
    const int left = Qt::AlignLeft, right = Qt::AlignRight, centre = Qt::AlignHCenter;
    QTest::newRow("ltr system, rtl mode")
        << A::taLeftJustify << B::bdRightToLeft << false << left << false;
    QTest::newRow("ltr system, centre")
        << A::taCenter << B::bdRightToLeft << false << centre << false;
    QTest::newRow("rtl system, left flips")
        << A::taLeftJustify << B::bdRightToLeft << true << right << true;
    QTest::newRow("rtl system, right flips")
        << A::taRightJustify << B::bdRightToLeft << true << left << true;
    QTest::newRow("rtl system, centre stays")
        << A::taCenter << B::bdRightToLeft << true << centre << true;
    QTest::newRow("rtl system, reading only")
        << A::taLeftJustify << B::bdRightToLeftReadingOnly << true << left << true;
    QTest::newRow("rtl system, ltr mode")
        << A::taLeftJustify << B::bdLeftToRight << true << left << false;
  }
  void RightToLeftRuleOnlyOnRightToLeftSystems() {
    QFETCH(TAlignment, alignment);
    QFETCH(TBiDiMode, mode);
    QFETCH(bool, systemRightToLeft);
    QFETCH(int, horizontal);
    QFETCH(bool, rightToLeftReading);
    // The system's direction is passed in as a parameter, so the right-to-left rows can run on a
    // left-to-right machine.
    const RowTextLayout layout = RowTextFlags(alignment, mode, systemRightToLeft);
    QCOMPARE(layout.flags & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter), horizontal);
    // Without this flag Qt mirrors left and right itself for right-to-left text, which would undo
    // the flip already made in the flags.
    QVERIFY(layout.flags & Qt::AlignAbsolute);
    QVERIFY(layout.flags & Qt::TextExpandTabs);
    QCOMPARE(layout.direction == Qt::RightToLeft, rightToLeftReading);
  }

  void FrameRingsAreDrawnInsideTheClientArea() {
    TTextPanel panel;
    MakeStill(panel, {"W"});
    panel.SetBevelOuter(TBevelCut::bvRaised);
    panel.SetBevelWidth(2);
    panel.SetBorderWidth(1);
    const QRgb light = panel.palette().color(QPalette::Light).rgb();
    const QRgb dark = panel.palette().color(QPalette::Dark).rgb();
    QImage picture = panel.ComposePicture();
    // y 50 is halfway down, clear of the corners where the rings' sides meet. The bevel takes
    // columns 0 and 1, and the border's one pixel at column 2 has the panel's own colour.
    QCOMPARE(picture.pixel(0, 50), light);
    QCOMPARE(picture.pixel(1, 50), light);
    QCOMPARE(picture.pixel(199, 50), dark);
    QCOMPARE(picture.pixel(2, 50), QColor(Qt::white).rgb());

    panel.SetBevelOuter(TBevelCut::bvLowered);
    picture = panel.ComposePicture();
    QCOMPARE(picture.pixel(0, 50), dark);
    QCOMPARE(picture.pixel(199, 50), light);
  }

  void SingleBorderShiftsTheClientArea() {
    TTextPanel panel;
    MakeStill(panel, {QString(200, QLatin1Char('W'))});
    panel.SetBorderStyle(TBorderStyle::bsSingle);
    // The single border takes two pixels on each side: 200 - 4 = 196 and 100 - 4 = 96.
    QCOMPARE(panel.ClientRect(), QRect(2, 2, 196, 96));
    const QImage picture = panel.ComposePicture();
    // The search is limited to the client area so that dark pixels of the border do not count as
    // text.
    const QRect ink = InkBounds(picture, QRect(2, 2, 196, 96));
    QVERIFY(ink.left() >= 2 + 3);  // rows start 3 pixels into the client area
  }

  void ShownPanelPutsThePictureOnScreen() {
    TTextPanel panel;
    MakeStill(panel, {"A", "WWW", "C"});
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.Tick();
    // Both pictures are brought to one pixel format first, so that only their pixels decide. With
    // the timer off, no tick can move the text between the two.
    QCOMPARE(panel.grab().toImage().convertToFormat(QImage::Format_RGB32),
             panel.ComposePicture().convertToFormat(QImage::Format_RGB32));
  }

  void TimerFollowsIntervalAndEnableTimer() {
    TTextPanel panel;
    panel.SetInterval(40);
    QCOMPARE(panel.Timer().interval(), 40);
    panel.SetEnableTimer(false);
    QVERIFY(!panel.Timer().isActive());
    panel.SetEnableTimer(true);
    QVERIFY(panel.Timer().isActive());
    // A plain QTimer with interval 0 fires as often as it can; here 0 stops it. The panel stays
    // enabled, so the next positive interval starts the timer without another SetEnableTimer.
    panel.SetInterval(0);
    QVERIFY(!panel.Timer().isActive());
    panel.SetInterval(5);
    QVERIFY(panel.Timer().isActive());
    panel.SetItems({"A", "B"});
    // The macro keeps processing events while it waits, which the timer needs in order to fire.
    QTRY_VERIFY_WITH_TIMEOUT(panel.ScrollOffset() < -2, 5000);  // the timer ticks on its own
  }

  void PanelOnAHiddenWindowKeepsMoving() {
    QWidget window;
    // The window is the panel's parent and deletes it, so the test must not.
    auto* panel = new TTextPanel(&window);
    MakeStill(*panel, {"A", "B"});
    // The window has not been shown yet, and the tick has to count all the same.
    panel->Tick();
    QCOMPARE(panel->ScrollOffset(), -1);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.hide();
    panel->Tick();
    QCOMPARE(panel->ScrollOffset(), -2);

    panel->hide();  // the panel's own flag stops it
    panel->Tick();
    QCOMPARE(panel->ScrollOffset(), -2);
  }
};

QTEST_MAIN(TextPanelTest)
#include "text_panel_test.moc"
