// "Sourcecode information" and "?" from the menu: the report in the statistics window, the
// counts on the file's own bytes, and the About box shown without restarting its credits.
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/forms.h"
#include "app/tform1.h"
#include "stats/statistics_window.h"
#include "tests/app/form_fixture.h"
#include "ui/info_form.h"
#include "ui/text_panel.h"

namespace tabrosa {

// Each test works as a user would, choosing menu entries through `fixture_`, then reads the result
// from the global windows: Form3 for the report, InfoForm for the About box.
class TStatisticsCommandTest : public TFormTest {
  Q_OBJECT

 private slots:

  void reportsTheSampleText() {
    QVERIFY(!Form3->isVisible());
    fixture_->Choose("Commands", "Sourcecode information");
    QVERIFY(Form3->isVisible());
    const QStringList& report = Form3->TextPanel1->Items();
    // The report has a fixed layout, so the checks below address its lines by index. A line added
    // or removed near the top shifts all the later ones.
    QCOMPARE(report.size(), 31);
    QCOMPARE(report[0], QStringLiteral("SouceCode-Information"));
    QCOMPARE(report[3], QStringLiteral("Count of rows: 34"));
    QCOMPARE(report[5], QStringLiteral("Count of words: 93"));
    QCOMPARE(report[7], QStringLiteral("Count of characters: 423"));
    QCOMPARE(report[11], QStringLiteral("Count of var: 1"));
    QCOMPARE(report[19], QStringLiteral("Count of procedure: 1"));
    QCOMPARE(report[21], QStringLiteral("Count of begin: 4"));
    QCOMPARE(report[23], QStringLiteral("Count of end: 4"));
    QCOMPARE(report[25], QStringLiteral("Count of ;: 14"));

    // A copy taken before the command runs again, so the comparison holds even if `report` refers
    // to the panel's own list. Equal lists show that a second run replaces the report and does not
    // append to it.
    const QStringList first = report;
    fixture_->Choose("Commands", "Sourcecode information");
    QCOMPARE(Form3->TextPanel1->Items(), first);
  }

  // "ä" is one byte in Windows-1252 and two in UTF-8; the count follows the file.
  void countsTheBytesOfTheFilesEncoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("characters");
    // Five bytes give a count of 4, so the CR LF pair adds one: E4, space, b, break.
    QTest::newRow("Windows-1252") << QByteArray("\xE4 b\r\n")
                                  << QStringLiteral("Count of characters: 4");
    QTest::newRow("UTF-8") << QByteArray("\xC3\xA4 b\r\n")
                           << QStringLiteral("Count of characters: 5");
    // Nine bytes, yet the count is the same as without the mark: the three mark bytes add nothing.
    QTest::newRow("UTF-8 with BOM")
        << QByteArray("\xEF\xBB\xBF\xC3\xA4 b\r\n") << QStringLiteral("Count of characters: 5");
  }
  void countsTheBytesOfTheFilesEncoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, characters);
    QTemporaryDir folder;
    const QString path = folder.filePath("unit.pas");
    WriteBytes(path, bytes);
    // The dialog's answer must be queued before the menu entry is chosen, because Load asks for
    // the file while `Choose` runs.
    fixture_->openAnswers << path;
    fixture_->Choose("Files", "Load");
    fixture_->Choose("Commands", "Sourcecode information");
    const QStringList& report = Form3->TextPanel1->Items();
    QCOMPARE(report[3], QStringLiteral("Count of rows: 1"));
    QCOMPARE(report[5], QStringLiteral("Count of words: 2"));
    QCOMPARE(report[7], characters);
  }

  void emptyEditorGivesZeroes() {
    Form1->MemoLines.SetText(QString());
    fixture_->Choose("Commands", "Sourcecode information");
    const QStringList& report = Form3->TextPanel1->Items();
    // The ": " is part of the check because "0" alone would also match a count of 10.
    for (int line : {3, 5, 7, 9, 25})
      QVERIFY2(report[line].endsWith(": 0"), qPrintable(report[line]));
  }

  void aboutBoxComesToTheFrontWithoutRestartingItsCredits() {
    fixture_->Choose("?", "?");
    QVERIFY(InfoForm->isVisible());
    // Scrolls by hand to a known position. If the second `Choose` restarted the credits, the top
    // line or the offset would differ.
    for (int tick = 0; tick < 40; ++tick) InfoForm->TextPanel1->Tick();
    const int topLine = InfoForm->TextPanel1->TopLine();
    const int offset = InfoForm->TextPanel1->ScrollOffset();
    fixture_->Choose("?", "?");
    QVERIFY(InfoForm->isVisible());
    QCOMPARE(InfoForm->TextPanel1->TopLine(), topLine);
    QCOMPARE(InfoForm->TextPanel1->ScrollOffset(), offset);
  }

 private:
};

}  // namespace tabrosa

// The .moc include after this is needed because a class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(tabrosa::TStatisticsCommandTest)
#include "statistics_command_test.moc"
