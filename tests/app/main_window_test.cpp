// Start-up, the main window's layout, its menu and keys, and the secondary windows.
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/forms.h"
#include "app/status_bar.h"
#include "app/tform1.h"
#include "app/tform2.h"
#include "project/project_window.h"
#include "stats/statistics_window.h"
#include "tests/app/form_fixture.h"
#include "ui/info_form.h"

namespace tabrosa {

namespace {

// The table is built anew on each call because the windows are made afresh for each test function,
// so pointers kept from an earlier one would be stale. An unknown name gives a null pointer, which
// callers can check.
QWidget* WindowNamed(const QString& name) {
  const QHash<QString, QWidget*> windows = {{"Form1", Form1},
                                            {"Form2", Form2},
                                            {"InfoForm", InfoForm},
                                            {"Form3", Form3},
                                            {"Form4", Form4}};
  return windows.value(name);
}

// Keeps the order of the rows, so comparing the result also checks the order of the list.
QStringList ItemTexts(const QListWidget& listBox) {
  QStringList texts;
  for (int i = 0; i < listBox.count(); ++i) texts << listBox.item(i)->text();
  return texts;
}

// Runs the event loop as the program does until `action` ends it; fails after five seconds.
int RunEventLoopAround(const std::function<void()>& action) {
  // A timer of zero fires only once exec is running. Called directly, the action could ask the
  // loop to quit before it had started, and that request would be lost.
  QTimer::singleShot(0, action);
  // 99 tells a loop that had to be stopped from one that ended normally with 0.
  QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
  return QCoreApplication::exec();
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot of the same name, which then runs once for each row. The tests reach the windows through
// the global form pointers and use fixture_ to choose menu items.
class TMainWindowTest : public TFormTest {
  Q_OBJECT

 private slots:

  // The rows hold names instead of pointers; WindowNamed finds the window when the row is run.
  void startUpShowsOnlyTheMainWindow_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("visible");
    QTest::newRow("Form1") << "Form1"
                           << "Tabrosa" << true;
    QTest::newRow("Form2") << "Form2"
                           << "Options" << false;
    QTest::newRow("InfoForm") << "InfoForm"
                              << "Info" << false;
    QTest::newRow("Form3") << "Form3"
                           << "SourceCode-Information" << false;
    QTest::newRow("Form4") << "Form4"
                           << "Project" << false;
  }
  void startUpShowsOnlyTheMainWindow() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, visible);
    QWidget* window = WindowNamed(name);
    QVERIFY(window);
    // A top-level window, not a widget placed inside another form.
    QVERIFY(window->isWindow());
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->isVisible(), visible);
  }

  void windowsHaveTheirSizeAndPlace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("outer");
    // Position and size include the frame. Form1, for example, covers x from 166 to 1035 (166 +
    // 870 - 1) and y from 93 to 692.
    QTest::newRow("Form1") << "Form1" << QRect(166, 93, 870, 600);
    QTest::newRow("Form2") << "Form2" << QRect(322, 255, 519, 393);
    QTest::newRow("Form3") << "Form3" << QRect(246, 266, 477, 316);
    QTest::newRow("Form4") << "Form4" << QRect(359, 201, 685, 417);
  }
  void windowsHaveTheirSizeAndPlace() {
    QFETCH(QString, name);
    QFETCH(QRect, outer);
    QWidget* window = WindowNamed(name);
    // The secondary windows start hidden, and the size of a frame is known only once the window
    // system has shown the window, hence the wait before frameGeometry is read.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->frameGeometry(), outer);
  }

  void aboutBoxHasAFixedClientSize() {
    // This is the size without the frame, unlike the outer rectangles of
    // windowsHaveTheirSizeAndPlace. Equal minimum and maximum sizes are what keep the user from
    // resizing the box.
    QCOMPARE(InfoForm->size(), QSize(301, 439));
    QCOMPARE(InfoForm->minimumSize(), InfoForm->maximumSize());
    QVERIFY(!InfoForm->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!InfoForm->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  }

  void editorHoldsTheSampleText() {
    // The file has CRLF breaks, so splitting at the pair leaves no stray carriage return at the
    // end of a line.
    const QStringList sample = QString::fromUtf8(TestData("sample.pas")).split("\r\n");
    QCOMPARE(Form1->MemoLines.Count(), 34);
    for (int i = 0; i < 34; ++i) QCOMPARE(Form1->MemoLines.Line(i), sample[i]);
    // Lines count from 0, so these are the fifth and the twenty-second. The fixed texts show that
    // a blank line and a leading space both survive loading.
    QCOMPARE(Form1->MemoLines.Line(4), QString());
    QCOMPARE(Form1->MemoLines.Line(21), QStringLiteral(" if e < 0 then"));
  }

  void editorIsSetUpForSourceText() {
    QPlainTextEdit* memo = Form1->Memo;
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(!memo->isReadOnly());
    // The size must be set in pixels: a font set in points reports -1 here.
    QCOMPARE(memo->font().pixelSize(), 13);
    QCOMPARE(Form1->centralWidget(), memo);
  }

  void statusBarHasThreeEmptyPanels() {
    TStatusBar* bar = Form1->StatusBar1;
    QCOMPARE(bar->PanelCount(), 3);
    for (int i = 0; i < 3; ++i) QCOMPARE(bar->PanelText(i), QString());
    // The first two panels are 100 wide and the third takes what is left, so a bar 500 wide would
    // give it 300.
    QCOMPARE(bar->PanelRect(0), QRect(0, 0, 100, bar->height()));
    QCOMPARE(bar->PanelRect(1), QRect(100, 0, 100, bar->height()));
    QCOMPARE(bar->PanelRect(2), QRect(200, 0, bar->width() - 200, bar->height()));
    QCOMPARE(bar->height(), 19);
  }

  void menusHaveTheirItemsAndNoShortcuts_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");
    // "-" stands for a separator; the test translates separators the same way before it compares.
    QTest::newRow("Files") << "Files" << QStringList{"Load", "Save", "Load Project", "-", "Exit"};
    QTest::newRow("Commands") << "Commands"
                              << QStringList{"Sourcecode formatting", "-",
                                             "Sourcecode information"};
    QTest::newRow("Options") << "Options" << QStringList{"Functions"};
    QTest::newRow("?") << "?" << QStringList{"?"};
  }
  void menusHaveTheirItemsAndNoShortcuts() {
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    QStringList menuTitles;
    QMenu* found = nullptr;
    // Every title is gathered, although the row asks for one menu, so each row also checks the
    // order of the whole menu bar.
    for (QAction* action : Form1->MainMenu1->actions()) {
      menuTitles << action->text();
      if (action->text() == menu) found = action->menu();
    }
    QCOMPARE(menuTitles, (QStringList{"Files", "Commands", "Options", "?"}));
    // A failed QVERIFY leaves the test function, so `found` is not null in the loop below.
    QVERIFY(found);
    QStringList texts;
    for (QAction* action : found->actions()) {
      texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
      QVERIFY(action->shortcut().isEmpty());
      // An ampersand in the text would give the item a mnemonic, a key of its own just as a
      // shortcut would.
      QVERIFY(!action->text().contains(u'&'));
    }
    QCOMPARE(texts, items);
  }

  void ctrlASelectsAllOnlyWithCtrlAlone_data() {
    QTest::addColumn<int>("key");
    // The type of each value must match its column exactly. A single modifier is a plain enum
    // value and has to be wrapped in KeyboardModifiers; two joined with | already have that type.
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("selectsAll");
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
    QTest::newRow("Ctrl+Shift+A") << int(Qt::Key_A)
                                  << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)
                                  << false;
    QTest::newRow("Ctrl+Alt+A") << int(Qt::Key_A)
                                << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier)
                                << false;
    QTest::newRow("Ctrl+B") << int(Qt::Key_B) << Qt::KeyboardModifiers(Qt::ControlModifier)
                            << false;
  }
  void ctrlASelectsAllOnlyWithCtrlAlone() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, selectsAll);
    // The release alone is what selects; a whole key press must not select either.
    QTest::keyRelease(Form1->Memo, Qt::Key(key), modifiers);
    // characterCount includes the separator that ends the last block, so a full selection is one
    // shorter: for the text "ab" it is 3, and 2 characters can be selected. The sample text is not
    // empty, so a missing selection cannot pass for a full one.
    QCOMPARE(Form1->Memo->textCursor().selectedText().size() ==
                 Form1->Memo->document()->characterCount() - 1,
             selectsAll);
    // Drops the selection left by the release above, so that the second half starts without one.
    Form1->Memo->moveCursor(QTextCursor::Start);
    QTest::keyClick(Form1->Memo, Qt::Key(key), modifiers);
    QCOMPARE(Form1->Memo->textCursor().hasSelection(), selectsAll);
  }

  void onlyPlainAndShiftedKeysType_data() {
    QTest::addColumn<char>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("typed");
    QTest::newRow("f") << 'f' << Qt::KeyboardModifiers() << "f";
    QTest::newRow("Shift+F") << 'F' << Qt::KeyboardModifiers(Qt::ShiftModifier) << "F";
    QTest::newRow("keypad 1") << '1' << Qt::KeyboardModifiers(Qt::KeypadModifier) << "1";
    // AltGr arrives as GroupSwitchModifier and carries the finished character, so this one must
    // type although plain Alt must not.
    QTest::newRow("AltGr+q") << '@' << Qt::KeyboardModifiers(Qt::GroupSwitchModifier) << "@";
    QTest::newRow("Alt+F") << 'f' << Qt::KeyboardModifiers(Qt::AltModifier) << "";
    QTest::newRow("Alt+Shift+F") << 'F' << (Qt::AltModifier | Qt::ShiftModifier) << "";
    QTest::newRow("Alt+1") << '1' << Qt::KeyboardModifiers(Qt::AltModifier) << "";
    QTest::newRow("Ctrl+Alt+F") << 'f' << (Qt::ControlModifier | Qt::AltModifier) << "";
    QTest::newRow("Meta+F") << 'f' << Qt::KeyboardModifiers(Qt::MetaModifier) << "";
    QTest::newRow("Ctrl+F") << 'f' << Qt::KeyboardModifiers(Qt::ControlModifier) << "";
  }
  void onlyPlainAndShiftedKeysType() {
    QFETCH(char, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, typed);
    const QString before = Form1->MemoLines.Text();
    Form1->Memo->setFocus();
    Form1->Memo->moveCursor(QTextCursor::Start);
    // The key as the keyboard sends it: with the character it would type.
    QKeyEvent press(QEvent::KeyPress, QChar::fromLatin1(key).toUpper().unicode(), modifiers,
                    QString(QChar::fromLatin1(key)));
    // For 'f' the event has the code of the F key and the text "f"; '1' and '@' have no upper case
    // and keep their own codes. The text is present even with Alt or Ctrl held, so it is the
    // editor that has to refuse it.
    QApplication::sendEvent(Form1->Memo, &press);
    // The cursor stood at the start, so a typed character comes before the old text. Where `typed`
    // is empty, the whole text must be unchanged.
    QCOMPARE(Form1->MemoLines.Text(), typed + before);
  }

  void commandChordsStillWork() {
    Form1->Memo->setFocus();
    // The chords build on each other: select all, copy, delete, paste. The copy must come before
    // the deletion, since the paste is what brings the 34 lines back.
    QTest::keyClick(Form1->Memo, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(Form1->Memo->textCursor().atEnd());
    QTest::keyClick(Form1->Memo, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(Form1->Memo->textCursor().selectedText().size(),
             Form1->Memo->document()->characterCount() - 1);
    QTest::keyClick(Form1->Memo, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(Form1->Memo, Qt::Key_Delete);
    // An emptied editor counts 0 lines, although its document still holds one empty block.
    QCOMPARE(Form1->MemoLines.Count(), 0);
    QTest::keyClick(Form1->Memo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Form1->MemoLines.Count(), 34);
  }

  void tabIsNotTypedIntoTheText_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Tab") << Qt::KeyboardModifiers();
    QTest::newRow("Shift+Tab") << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Tab") << Qt::KeyboardModifiers(Qt::ControlModifier);
  }
  void tabIsNotTypedIntoTheText() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    const QString before = Form1->MemoLines.Text();
    Form1->Memo->setFocus();
    QTest::keyClick(Form1->Memo, Qt::Key_Tab, modifiers);
    // Only the text is checked; where the focus goes after the key is left open.
    QCOMPARE(Form1->MemoLines.Text(), before);
  }

  void enterAndShiftEnterStartANewLine_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Enter") << Qt::KeyboardModifiers();
    QTest::newRow("Shift+Enter") << Qt::KeyboardModifiers(Qt::ShiftModifier);
  }
  void enterAndShiftEnterStartANewLine() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Form1->Memo->moveCursor(QTextCursor::Start);
    QTest::keyClick(Form1->Memo, Qt::Key_Return, modifiers);
    QCOMPARE(Form1->MemoLines.Count(), 35);
    QCOMPARE(Form1->MemoLines.Line(0), QString());
    // By default Shift+Enter in a QPlainTextEdit puts in a line separator, a soft break inside the
    // same block. Here it must start a real line, as Enter does.
    QVERIFY(!Form1->MemoLines.Text().contains(QChar::LineSeparator));
  }

  void commandsShowTheirWindowModelessly_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    // The last column is a name for WindowNamed, not a caption.
    QTest::addColumn<QString>("window");
    QTest::newRow("Functions") << "Options"
                               << "Functions"
                               << "Form2";
    QTest::newRow("?") << "?"
                       << "?"
                       << "InfoForm";
    QTest::newRow("Load Project") << "Files"
                                  << "Load Project"
                                  << "Form4";
    QTest::newRow("Sourcecode information") << "Commands"
                                            << "Sourcecode information"
                                            << "Form3";
  }
  void commandsShowTheirWindowModelessly() {
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(QString, window);
    // Kept from before the command, so the comparison after closing can show that no new window
    // was made.
    QWidget* shown = WindowNamed(window);
    fixture_->Choose(menu, item);
    QVERIFY(shown->isVisible());
    QVERIFY(!shown->isModal());
    // isModal speaks only for this window; this line also rules out any other modal one.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(Form1->isVisible());

    // Closing only hides it; choosing the command again shows the same window.
    QVERIFY(shown->close());
    QVERIFY(!shown->isVisible());
    QCOMPARE(WindowNamed(window), shown);
    fixture_->Choose(menu, item);
    QVERIFY(shown->isVisible());
    // Chosen while open, it stays the one window.
    fixture_->Choose(menu, item);
    QVERIFY(shown->isVisible());
  }

  void optionsWindowListsTheKeywordsReadOnly() {
    // The order counts as much as the words: the formatter's codes go by the index, with "begin"
    // at 0.
    QCOMPARE(ItemTexts(*Form2->ListBox1),
             (QStringList{"begin", "finally", "except", "repeat", "case", "try", "else", "while",
                          "for", "if", "with", "initialization", "finallization", "record", "class",
                          "object"}));
    QCOMPARE(ItemTexts(*Form2->ListBox2), (QStringList{"end", "until"}));
    QCOMPARE(Form2->GroupBox1->title(), QStringLiteral("Words which start a section:"));
    QCOMPARE(Form2->GroupBox2->title(), QStringLiteral("Words which exit a section:"));
    for (QListWidget* listBox : {Form2->ListBox1, Form2->ListBox2}) {
      // Sorting would move the words to other indexes: "case" would go from 4 to 1.
      QVERIFY(!listBox->isSortingEnabled());
      QCOMPARE(listBox->selectionMode(), QAbstractItemView::SingleSelection);
      QCOMPARE(listBox->editTriggers(), QAbstractItemView::NoEditTriggers);
      QCOMPARE(listBox->dragDropMode(), QAbstractItemView::NoDragDrop);
    }
    Form2->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    QCOMPARE(Form2->GroupBox1->width(), 265);
    // QRect::right() is left + width - 1, so a box reaching the edge of a window 500 wide ends at
    // 499.
    QCOMPARE(Form2->GroupBox2->geometry().right(), Form2->width() - 1);
    QCOMPARE(Form2->ListBox1->visualItemRect(Form2->ListBox1->item(0)).height(), 13);
  }

  void closingTheMainWindowEndsTheProgram_data() {
    QTest::addColumn<bool>("byExit");
    QTest::newRow("close box") << false;
    QTest::newRow("Files / Exit") << true;
  }
  void closingTheMainWindowEndsTheProgram() {
    QFETCH(bool, byExit);
    // Other windows are opened first because Qt by default quits when the last window closes. With
    // these still open, the end has to come from the main window itself.
    fixture_->Choose("Options", "Functions");
    fixture_->Choose("?", "?");
    fixture_->Choose("Files", "Load Project");
    const int exitCode = RunEventLoopAround([&] {
      if (byExit)
        fixture_->Choose("Files", "Exit");
      else
        Form1->close();
    });
    // 0 means the action ended the loop; 99 would mean that the time limit did.
    QCOMPARE(exitCode, 0);
    QVERIFY(!Form1->isVisible());
  }

 private:
};

}  // namespace tabrosa

// Makes the QApplication and runs the slots. The moc output is included after it because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tabrosa::TMainWindowTest)
#include "main_window_test.moc"
