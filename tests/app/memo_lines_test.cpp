// The editor's line list: count, lines, assignment and one-step replacement.
#include <QPlainTextEdit>
#include <QTest>

#include "app/memo_lines.h"
#include "app/text_edits.h"
#include "tests/support/window_test.h"

namespace tabrosa {

// Runs TMemoLines over a QPlainTextEdit and compares the lines, count and text it gives with
// expected ones. Qt Test calls each private slot as a test, once per row where a slot of the same
// name ending in _data fills a table. Each test makes its own editor, so no state passes from one
// to the next. The later tests cover replacement: the single undo step, the cursor, the planned
// edits and the progress calls.
class TMemoLinesTest : public testing::WindowTest {
  Q_OBJECT

 private slots:
  void countsLinesAsTheCommandsSeeThem_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // Empty text has no lines, while a lone break has one empty line; an editor that shows one
    // blank row in the first case must still count 0.
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("one line, no break") << "a" << QStringList{"a"};
    QTest::newRow("final break starts no line") << "a\n" << QStringList{"a"};
    QTest::newRow("only a break") << "\n" << QStringList{""};
    QTest::newRow("empty last line") << "a\n\n" << QStringList{"a", ""};
    QTest::newRow("two lines") << "a\nb" << QStringList{"a", "b"};
    QTest::newRow("spaces are a line") << " \n" << QStringList{" "};
  }
  void countsLinesAsTheCommandsSeeThem() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QPlainTextEdit memo;
    memo.setPlainText(text);
    const TMemoLines memoLines(memo);
    // The count is compared first because a failing QCOMPARE returns, so the loop below never asks
    // for a line past the end.
    QCOMPARE(memoLines.Count(), lines.size());
    for (int i = 0; i < lines.size(); ++i) QCOMPARE(memoLines.Line(i), lines[i]);
    QCOMPARE(memoLines.Text(), text);
  }

  void assignPutsABreakAfterEveryLine_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << QStringList{} << "";
    QTest::newRow("one empty line") << QStringList{""} << "\n";
    QTest::newRow("two") << QStringList{"a", " b"} << "a\n b\n";
  }
  void assignPutsABreakAfterEveryLine() {
    QFETCH(QStringList, lines);
    QFETCH(QString, text);
    QPlainTextEdit memo;
    // The editor starts with other text so that Assign must replace it: the row "none" has to end
    // with an empty text and count 0, not with "old\ntext".
    memo.setPlainText(QStringLiteral("old\ntext"));
    TMemoLines memoLines(memo);
    memoLines.Assign(lines);
    QCOMPARE(memoLines.Text(), text);
    QCOMPARE(memoLines.Count(), lines.size());
  }

  void textKeepsEveryCharacter() {
    // No-break spaces, tabs and control characters are the file's own and must come back.
    QString text = QString::fromUtf16(u"\u00A0x\ty\u0001\u0081");
    // The zero character is appended by itself because fromUtf16 without a length stops at the
    // first zero.
    text += QChar(0);
    text += u"z\n";
    QPlainTextEdit memo;
    memo.setPlainText(text);
    // Read through Text() and not toPlainText(), which turns no-break spaces into ordinary ones.
    QCOMPARE(TMemoLines(memo).Text(), text);
  }

  void replacementIsOneUndoStep() {
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("a\nb\nc\n"));
    TMemoLines memoLines(memo);
    // CR LF is one break and a lone CR is one too, so this text has three lines and comes back
    // with LF only.
    memoLines.SetText(QStringLiteral("x\r\ny\rz\n"));
    QCOMPARE(memoLines.Text(), QStringLiteral("x\ny\nz\n"));
    // One undo has to bring back all three lines; a replacement made of several steps would stop
    // at a mixture of old and new.
    memo.undo();
    QCOMPARE(memoLines.Text(), QStringLiteral("a\nb\nc\n"));
    memo.redo();
    QCOMPARE(memoLines.Text(), QStringLiteral("x\ny\nz\n"));
  }

  void replacementKeepsTheCursorAtItsCharacter() {
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("a\nbb\ncc\n"));
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(4);  // line 1, behind "bb"
    memo.setTextCursor(cursor);
    TMemoLines(memo).SetText(QStringLiteral("a\n bb\n cc\n"));
    QCOMPARE(memo.textCursor().blockNumber(), 1);
    // The cursor stood at column 2, behind "bb"; the space put in before it moves it to column 3
    // of " bb".
    QCOMPARE(memo.textCursor().positionInBlock(), 3);
  }

  void replacementChangesTheLineCount_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("more lines") << "a\nb"
                                << "a\nb\nc\n";
    // The two texts differ only in the final break, which adds an empty block to the document but
    // no line to the count.
    QTest::newRow("final break added") << "a\nb"
                                       << "a\nb\n";
    QTest::newRow("fewer lines") << "a\nb\nc\n"
                                 << "a\n";
    QTest::newRow("to empty") << "a\nb\n"
                              << "";
    QTest::newRow("from empty") << ""
                                << "x\n y\n";
    QTest::newRow("all lines differ") << "abc\ndef"
                                      << "xyz\nuvw";
  }
  void replacementChangesTheLineCount() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QPlainTextEdit memo;
    memo.setPlainText(before);
    TMemoLines memoLines(memo);
    memoLines.SetText(after);
    QCOMPARE(memoLines.Text(), after);
    memo.undo();
    QCOMPARE(memoLines.Text(), before);
  }

  // The formatter's UTF-8 result goes in as the same text would in the editor's own encoding.
  void utf8TextGoesInAsTheSameText_data() {
    // Called first because it adds the columns that the extra row needs; it also puts both ways of
    // replacing through the same cases.
    replacementChangesTheLineCount_data();
    QTest::newRow("characters beyond ASCII")
        << QString::fromUtf8(u8"ä\n€\n") << QString::fromUtf8(u8" ä\n  €x\n😀\n");
  }
  void utf8TextGoesInAsTheSameText() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QPlainTextEdit memo;
    memo.setPlainText(before);
    TMemoLines memoLines(memo);
    // Told as often as it can be, the progress may not break the one undo step.
    int told = 0;
    memoLines.SetUtf8Text(
        after.toStdString(), [&](int) { ++told; }, 0);
    QCOMPARE(memoLines.Text(), after);
    memo.undo();
    QCOMPARE(memoLines.Text(), before);
  }

  // Re-indenting plans only numbers of spaces: the new text need not be kept beside the
  // document while it takes the edits.
  void indentationEditsHoldNoText() {
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("begin\n  x;\n y;\nend;"));
    const TTextEdits edits =
        PlanTextEdits(*memo.document(), std::string_view("begin\n x;\n  y;\nend;"));
    QVERIFY(edits.texts.isEmpty());
    QCOMPARE(edits.lines.size(), std::size_t{2});
    QCOMPARE(edits.lines[0].line, 1);
    QCOMPARE(edits.lines[1].line, 2);
    // The edits name lines by number, so they go into the same document, unchanged since the
    // planning.
    ApplyTextEdits(*memo.document(), edits);
    QCOMPARE(memo.toPlainText(), QStringLiteral("begin\n x;\n  y;\nend;"));
  }

  void progressIsToldWhileALongTextGoesIn() {
    QPlainTextEdit memo;
    QString before, after;
    // Each of the 2000 lines gains a space, so there is an edit on every line and much to report.
    for (int i = 0; i < 2000; ++i) {
      before += "x;\n";
      after += " x;\n";
    }
    memo.setPlainText(before);
    QList<int> told;
    TMemoLines(memo).SetUtf8Text(
        after.toStdString(), [&](int lines) { told << lines; }, 0);
    // Two calls or more show that progress is told along the way, and they make told.last() below
    // valid.
    QVERIFY(told.size() >= 2);
    // The counts must rise strictly, so with the last one at most 2000, all of them are.
    for (int i = 1; i < told.size(); ++i) QVERIFY(told[i] > told[i - 1]);
    QVERIFY(told.last() <= 2000);
  }
};

}  // namespace tabrosa

QTEST_MAIN(tabrosa::TMemoLinesTest)
#include "memo_lines_test.moc"
