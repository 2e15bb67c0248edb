// The statistics window shows the report in its scrolling panel.
#include <fstream>
#include <iterator>

#include <QtTest>

#include "engine/text_lines.h"
#include "stats/statistics_report.h"
#include "stats/statistics_window.h"
#include "tests/support/window_test.h"
#include "ui/text_panel.h"

using namespace tabrosa;

namespace {

std::vector<std::string> SampleReport() {
  std::ifstream in(TABROSA_SAMPLE_FILE, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The split lines are views, so `text` has to live until the report is built from them.
  return BuildStatisticsReport(SplitLines(text));
}

QStringList ToStringList(const std::vector<std::string>& lines) {
  QStringList list;
  for (const std::string& line : lines) list << QString::fromStdString(line);
  return list;
}

}  // namespace

class StatisticsWindowTest : public testing::WindowTest {
  Q_OBJECT

 private slots:
  void ShowsTheReportModelessly() {
    TForm3 form;
    QVERIFY(!form.isVisible());
    QCOMPARE(form.windowTitle(), QStringLiteral("SourceCode-Information"));
    const std::vector<std::string> report = SampleReport();
    // ShowReport has to return with the window still open; a modal call would hold the test here
    // until someone closed it.
    form.ShowReport(report);
    QVERIFY(form.isVisible());
    QCOMPARE(form.TextPanel1->Items(), ToStringList(report));
    QCOMPARE(form.TextPanel1->Items().at(3), QStringLiteral("Count of rows: 34"));
  }

  void PanelScrollsTheReportWithItsSettings() {
    TForm3 form;
    form.ShowReport(SampleReport());
    // Showing a window is asynchronous, so the test waits until it is on screen before it looks at
    // the running panel.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    TTextPanel& panel = *form.TextPanel1;
    QCOMPARE(panel.Interval(), 40u);
    QCOMPARE(panel.StepSize(), 1);
    QVERIFY(panel.Timer().isActive());
    QCOMPARE(panel.TextAlignment(), TAlignment::taCenter);
    QCOMPARE(panel.TextFont().pixelSize(), 13);
    QCOMPARE(panel.Color(), QColor(Qt::white));
    QVERIFY(!panel.ComposePicture().isNull());
  }

  void PanelFillsTheSizeableWindow() {
    TForm3 form;
    form.ShowReport(SampleReport());
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // A child's geometry is given in its parent's coordinates and rect() starts at 0,0, so
    // equality means the panel covers the whole client area.
    QCOMPARE(form.TextPanel1->geometry(), form.rect());
    // A window of fixed size would have equal minimum and maximum sizes.
    QVERIFY(form.minimumSize() != form.maximumSize());
    form.resize(600, 400);
    // The new layout may arrive only with later events, so this polls instead of comparing once.
    QTRY_COMPARE(form.TextPanel1->geometry(), form.rect());
  }

  void ANewReportKeepsTheScrollPosition() {
    TForm3 form;
    form.ShowReport(SampleReport());
    TTextPanel& panel = *form.TextPanel1;
    // With the timer off, only the two Tick calls move the text; a timer tick between saving and
    // comparing the position would spoil the result.
    panel.SetEnableTimer(false);
    panel.Tick();
    panel.Tick();
    const int topLine = panel.TopLine();
    const int offset = panel.ScrollOffset();
    form.close();
    QVERIFY(!form.isVisible());
    form.ShowReport(BuildStatisticsReport(std::vector<std::string>{"a b"}));
    QVERIFY(form.isVisible());
    QCOMPARE(panel.TopLine(), topLine);
    QCOMPARE(panel.ScrollOffset(), offset);
    // The row count went from 34 to 1, which proves that the items were replaced while the
    // position stayed.
    QCOMPARE(panel.Items().at(3), QStringLiteral("Count of rows: 1"));
  }
};

// Runs each private slot as a test of its own. The class is declared in a .cpp file, so the moc
// output has to be included below it.
QTEST_MAIN(StatisticsWindowTest)
#include "statistics_window_test.moc"
