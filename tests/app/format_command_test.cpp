// "Sourcecode formatting" from the menu: the result, the progress panel, one undo step and
// the keyword lists read from the Options window.
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/forms.h"
#include "app/status_bar.h"
#include "app/tform1.h"
#include "app/tform2.h"
#include "engine/format.h"
#include "stats/statistics_window.h"
#include "tests/app/form_fixture.h"

namespace tabrosa {

namespace {

QString WithUnixBreaks(const QByteArray& crlfText) {
  return QString::fromUtf8(crlfText).replace("\r\n", "\n");
}

QByteArray Formatted(const QByteArray& text) {
  return QByteArray::fromStdString(FormatText(text.toStdString(), StoredKeywordLists()));
}

// Calls `seen` whenever `widget` is drawn.
class TPaintSpy : public QObject {
 public:
  TPaintSpy(QWidget* widget, std::function<void()> seen) : seen_(std::move(seen)) {
    widget->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) seen_();
    return false;
  }

 private:
  std::function<void()> seen_;
};

// A unit whose every line but the first and last moves one space right.
QString LongBlock(int innerLines) {
  QString text = "begin\n";
  for (int i = 0; i < innerLines; ++i) text += "x;\n";
  return text + "end;\n";
}

}  // namespace

class TFormatCommandTest : public TFormTest {
  Q_OBJECT

 private slots:

  void formatsTheSampleText() {
    fixture_->Choose("Commands", "Sourcecode formatting");
    QCOMPARE(Form1->MemoLines.Text(), WithUnixBreaks(TestData("sample.expected.pas")));
    QCOMPARE(Form1->StatusBar1->PanelText(0), QStringLiteral("33"));
    QCOMPARE(Form1->StatusBar1->PanelText(1), QString());
    QCOMPARE(Form1->StatusBar1->PanelText(2), QString());
  }

  void oneUndoRestoresTheText() {
    const QString before = Form1->MemoLines.Text();
    fixture_->Choose("Commands", "Sourcecode formatting");
    const QString after = Form1->MemoLines.Text();
    QVERIFY(after != before);
    Form1->Memo->setFocus();
    QTest::keyClick(Form1->Memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Form1->MemoLines.Text(), before);
    Form1->Memo->redo();
    QCOMPARE(Form1->MemoLines.Text(), after);
  }

  void formattingAgainChangesNothing() {
    fixture_->Choose("Commands", "Sourcecode formatting");
    const int undoSteps = Form1->Memo->document()->availableUndoSteps();
    fixture_->Choose("Commands", "Sourcecode formatting");
    QCOMPARE(Form1->Memo->document()->availableUndoSteps(), undoSteps);
    QCOMPARE(Form1->MemoLines.Text(), WithUnixBreaks(TestData("sample.expected.pas")));
  }

  void endsEveryLineWithABreak_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("panel0");
    QTest::newRow("empty editor stays empty") << ""
                                              << ""
                                              << "";
    QTest::newRow("no final break") << "begin\nx;\nend"
                                    << "begin\n x;\nend\n"
                                    << "2";
    // Blank lines are passed over, except the last line, which is always written.
    QTest::newRow("blank lines") << "\n \n \n"
                                 << "\n \n\n"
                                 << "2";
  }
  void endsEveryLineWithABreak() {
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(QString, panel0);
    Form1->Memo->setPlainText(text);
    fixture_->Choose("Commands", "Sourcecode formatting");
    QCOMPARE(Form1->MemoLines.Text(), result);
    QCOMPARE(Form1->StatusBar1->PanelText(0), panel0);
  }

  // The menu that chose the command closes, and the window is drawn without it, before the
  // pass starts: the editor's first drawing after the menu closed shows panel 0 still empty.
  void theMenuClosesAndTheWindowIsDrawnBeforeThePass() {
    QMenu* menu = Form1->Bearbeiten1;
    QString panelAtFirstDrawing = "<not drawn>";
    TPaintSpy spy(Form1->Memo->viewport(), [&] {
      if (!menu->isVisible() && panelAtFirstDrawing == "<not drawn>")
        panelAtFirstDrawing = Form1->StatusBar1->PanelText(0);
    });
    menu->popup(Form1->mapToGlobal(QPoint(40, 30)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    const QRect item = menu->actionGeometry(Form1->Quelltextstrukturieren1);
    QTest::mouseClick(menu, Qt::LeftButton, {}, item.center());
    QVERIFY(!menu->isVisible());
    QCOMPARE(panelAtFirstDrawing, QString());
    QCOMPARE(Form1->MemoLines.Text(), WithUnixBreaks(TestData("sample.expected.pas")));
  }

  // While a long unit is formatted, the window is drawn again and again: panel 0 moves with
  // the pass, and the editor shows its text as it takes it. All of it stays one undo step.
  void theWindowIsDrawnDuringALongFormatAndPanel0Moves() {
    const int inner = 5000;
    Form1->Memo->setPlainText(LongBlock(inner));
    Form1->RepaintIntervalMs = 0;  // every chance to draw is taken
    QList<int> panelWhileExamining;
    int editorDrawnHalfDone = 0;
    TPaintSpy bar(Form1->StatusBar1, [&] {
      if (Form1->MemoLines.Line(1) == "x;")
        panelWhileExamining << Form1->StatusBar1->PanelText(0).toInt();
    });
    TPaintSpy editor(Form1->Memo->viewport(), [&] {
      if (Form1->MemoLines.Line(1) == " x;" && Form1->MemoLines.Line(inner) == "x;")
        ++editorDrawnHalfDone;
    });
    fixture_->Choose("Commands", "Sourcecode formatting");

    QVERIFY2(panelWhileExamining.size() >= 3,
             qPrintable(QString::number(panelWhileExamining.size())));
    for (int i = 1; i < panelWhileExamining.size(); ++i)
      QVERIFY(panelWhileExamining[i] >= panelWhileExamining[i - 1]);
    QVERIFY(panelWhileExamining.last() > panelWhileExamining.first());
    QVERIFY(editorDrawnHalfDone >= 1);
    QCOMPARE(Form1->StatusBar1->PanelText(0), QString::number(inner + 1));
    QCOMPARE(Form1->MemoLines.Text(), WithUnixBreaks(Formatted(LongBlock(inner).toUtf8())));
    Form1->Memo->undo();
    QCOMPARE(Form1->MemoLines.Text(), LongBlock(inner));
    QVERIFY(!Form1->Memo->document()->isUndoAvailable());
  }

  // Panel 0 counts the lines examined and then stays at the last one while the editor takes
  // the result: whenever it is drawn, it shows no less than the time before.
  void panel0OnlyRisesThroughTheWholePass() {
    const int inner = 5000;
    Form1->Memo->setPlainText(LongBlock(inner));
    Form1->RepaintIntervalMs = 0;  // every chance to draw is taken
    QList<int> drawn;
    int drawnWhileTaking = 0;
    TPaintSpy bar(Form1->StatusBar1, [&] {
      const QString panel = Form1->StatusBar1->PanelText(0);
      if (panel.isEmpty()) return;
      drawn << panel.toInt();
      if (Form1->MemoLines.Line(1) == " x;" && Form1->MemoLines.Line(inner) == "x;")
        ++drawnWhileTaking;
    });
    fixture_->Choose("Commands", "Sourcecode formatting");

    QVERIFY(drawnWhileTaking >= 1);
    QVERIFY2(drawn.size() >= 3, qPrintable(QString::number(drawn.size())));
    for (int i = 1; i < drawn.size(); ++i)
      QVERIFY2(drawn[i] >= drawn[i - 1],
               qPrintable(QStringLiteral("%1 after %2").arg(drawn[i]).arg(drawn[i - 1])));
    QCOMPARE(drawn.last(), inner + 1);
  }

  // The menu bar, with the "Commands" menu closed, is drawn before the pass starts.
  void theMenuBarIsDrawnWithoutTheMenuBeforeThePass() {
    QMenu* menu = Form1->Bearbeiten1;
    QString panelAtFirstDrawing = "<not drawn>";
    TPaintSpy spy(Form1->MainMenu1, [&] {
      if (!menu->isVisible() && panelAtFirstDrawing == "<not drawn>")
        panelAtFirstDrawing = Form1->StatusBar1->PanelText(0);
    });
    menu->popup(Form1->mapToGlobal(QPoint(40, 30)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {},
                      menu->actionGeometry(Form1->Quelltextstrukturieren1).center());
    QVERIFY(!menu->isVisible());
    QCOMPARE(panelAtFirstDrawing, QString());
  }

  // The event loop answers during a long format (timers tick, as a screen reader's questions
  // are answered), but a command chosen meanwhile runs only after the format, and the format
  // gives the same text as ever.
  void aLongFormatAnswersEventsAndACommandWaitsForItsEnd() {
    const int inner = 20000;
    Form1->Memo->setPlainText(LongBlock(inner));
    Form1->RepaintIntervalMs = 0;
    int ticks = 0;
    bool statisticsDuringThePass = false;
    bool chosen = false;
    QTimer timer;
    timer.setInterval(0);
    connect(&timer, &QTimer::timeout, [&] {
      ++ticks;
      if (!chosen && Form1->StatusBar1->PanelText(0).toInt() > 0) {
        chosen = true;
        fixture_->Choose("Commands", "Sourcecode information");
        statisticsDuringThePass = Form3->isVisible();
      }
    });
    timer.start();
    fixture_->Choose("Commands", "Sourcecode formatting");
    timer.stop();

    QVERIFY(ticks > 0);
    QVERIFY(chosen);
    QVERIFY(!statisticsDuringThePass);
    QVERIFY(!Form3->isVisible());
    QCOMPARE(Form1->MemoLines.Text(), WithUnixBreaks(Formatted(LongBlock(inner).toUtf8())));
    QTRY_VERIFY(Form3->isVisible());  // after the format, as an event of its own
  }

  void cursorStaysOnItsLine() {
    QTextCursor cursor(Form1->Memo->document()->findBlockByNumber(23));
    Form1->Memo->setTextCursor(cursor);
    fixture_->Choose("Commands", "Sourcecode formatting");
    QCOMPARE(Form1->Memo->textCursor().blockNumber(), 23);
  }

  void readsTheKeywordListsFromTheOptionsWindow() {
    // The start word at index 0 gives the code of "begin"; renamed, "begin" opens nothing.
    Form2->ListBox1->item(0)->setText("nothing");
    fixture_->Choose("Commands", "Sourcecode formatting");
    QVERIFY(Form1->MemoLines.Text() != WithUnixBreaks(TestData("sample.expected.pas")));

    Form1->Memo->setPlainText(WithUnixBreaks(TestData("sample.pas")));
    Form2->ListBox1->item(0)->setText("begin");
    Form2->ListBox1->setCurrentRow(5);  // a selection changes nothing
    fixture_->Choose("Commands", "Sourcecode formatting");
    QCOMPARE(Form1->MemoLines.Text(), WithUnixBreaks(TestData("sample.expected.pas")));
  }

  // The pass works on the editor's text as UTF-8; the result must be what the engine gives on
  // the file's own bytes, whatever their encoding.
  void indentsTheSameInEveryEncoding_data() {
    QTest::addColumn<QByteArray>("file");
    const QByteArray unit(
        "procedure P;\r\nvar\r\ns: string;\r\nbegin\r\nif s = '@' then\r\nbegin\r\n"
        "s := 'X';\r\nend;\r\nend;\r\n");
    QByteArray windows1252 = unit;
    windows1252.replace("'@'", "'\xE4\x80\x81\x9D\xA0'").replace("'X'", "'\xFF begin'");
    QTest::newRow("Windows-1252") << windows1252;
    QByteArray utf8 = unit;
    utf8.replace("'@'", "'\xC3\xA4\xE2\x82\xAC'").replace("'X'", "'\xF0\x9F\x98\x80'");
    QTest::newRow("UTF-8") << utf8;
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + utf8;
  }
  void indentsTheSameInEveryEncoding() {
    QFETCH(QByteArray, file);
    QTemporaryDir dir;
    const QString path = dir.filePath("unit.pas");
    WriteBytes(path, file);
    fixture_->openAnswers << path;
    fixture_->saveAnswers << path;
    fixture_->Choose("Files", "Load");
    fixture_->Choose("Commands", "Sourcecode formatting");
    fixture_->Choose("Files", "Save");

    const bool bom = file.startsWith("\xEF\xBB\xBF");
    const QByteArray body = bom ? file.sliced(3) : file;
    QCOMPARE(ReadBytes(path), (bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + Formatted(body));
  }

 private:
};

}  // namespace tabrosa

QTEST_MAIN(tabrosa::TFormatCommandTest)
#include "format_command_test.moc"
