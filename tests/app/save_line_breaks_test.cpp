// "Line breaks when saving" in the Options window: Save and the Project batch write the line
// breaks it names, and the choice is remembered for the next run.
#include <QDir>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "app/form_lifetime.h"
#include "app/forms.h"
#include "app/tform1.h"
#include "app/tform2.h"
#include "project/directory_list_box.h"
#include "project/project_window.h"
#include "tests/app/form_fixture.h"

namespace tabrosa {

namespace {

// Checks which line breaks Save and the Project batch write for each choice in the Options window.
// ChoiceButton turns the choice name from a test table into a radio button, and any name other
// than "as loaded" and "LF" means CR LF. Choose clicks that button and has to run before the file
// is saved or the batch started. The tests then compare the written bytes, and the last one makes
// the windows anew to see that the choice was kept.
QRadioButton* ChoiceButton(const QString& choice) {
  if (choice == "as loaded") return Form2->SaveAsLoaded;
  if (choice == "LF") return Form2->SaveLf;
  return Form2->SaveCrLf;
}

// Picks the choice in the Options window as a user does: a click on its button.
void Choose(const QString& choice) {
  Form2->show();
  // A failing check returns from this helper only; the test that called it is marked as failed but
  // runs on.
  QVERIFY(QTest::qWaitForWindowExposed(Form2));
  // On the round button itself: a radio button takes clicks only on its button and text.
  QRadioButton* button = ChoiceButton(choice);
  // Without a position the click would go to the middle of the widget, which may lie beyond the
  // text if the widget is wide.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
  QVERIFY(button->isChecked());
}

}  // namespace

// Two functions named Choose are in use here: the free one picks an option, while the fixture's
// picks a menu command.
class TSaveLineBreaksTest : public TFormTest {
  Q_OBJECT

 private slots:

  void crLfIsTheFirstChoice() {
    QCOMPARE(Form2->SaveLineBreaksBox->title(), QStringLiteral("Line breaks when saving"));
    // Nothing is clicked before this, so it is the state of freshly made windows.
    QVERIFY(Form2->SaveCrLf->isChecked());
    QCOMPARE(Form2->SaveLineBreaks(), EolChoice::Crlf);
  }

  void saveWritesTheChosenBreaks_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("saved");
    const QByteArray lf("a\nb\n"), crlf("a\r\nb\r\n"), cr("a\rb\r");
    QTest::newRow("CR LF, LF file") << "CR LF" << lf << crlf;
    QTest::newRow("CR LF, CR file") << "CR LF" << cr << crlf;
    QTest::newRow("as loaded, LF file") << "as loaded" << lf << lf;
    QTest::newRow("as loaded, CR LF file") << "as loaded" << crlf << crlf;
    QTest::newRow("as loaded, CR file") << "as loaded" << cr << cr;
    // The first break is LF, so the later CR LF is written as LF too; "c" ends without a break and
    // gets none.
    QTest::newRow("as loaded, mixed: the first counts")
        << "as loaded" << QByteArray("a\nb\r\nc") << QByteArray("a\nb\nc");
    QTest::newRow("LF, CR LF file") << "LF" << crlf << lf;
    QTest::newRow("LF, BOM and Windows-1252 kept")
        << "LF" << QByteArray("\xEF\xBB\xBFx\r\n") << QByteArray("\xEF\xBB\xBFx\n");
    // E4 before a CR is not valid UTF-8; it must come back as the same single byte, with only the
    // CR gone.
    QTest::newRow("LF, Windows-1252") << "LF" << QByteArray("\xE4\r\n") << QByteArray("\xE4\n");
    // The sizes are given because of the zero bytes. Each character takes two, so dropping the CR
    // shortens the file from 8 bytes to 6.
    QTest::newRow("LF, UTF-16") << "LF" << QByteArray("\xFF\xFEx\0\r\0\n\0", 8)
                                << QByteArray("\xFF\xFEx\0\n\0", 6);
    // The mark FE FF means big-endian, and that byte order must be kept along with the LF.
    QTest::newRow("as loaded, UTF-16 LF file")
        << "as loaded" << QByteArray("\xFE\xFF\0x\0\n", 6) << QByteArray("\xFE\xFF\0x\0\n", 6);
  }
  void saveWritesTheChosenBreaks() {
    QFETCH(QString, choice);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, saved);
    Choose(choice);
    const QString path = fixture_->FilePath("unit.pas");
    WriteBytes(path, file);
    // The answers are queued before the menu commands, which use them in place of a user's choice
    // of file.
    fixture_->openAnswers << path;
    fixture_->saveAnswers << fixture_->FilePath("saved.pas");
    fixture_->Choose("Files", "Load");
    fixture_->Choose("Files", "Save");
    QCOMPARE(ReadBytes(fixture_->FilePath("saved.pas")), saved);
  }

  void typedTextAsLoadedBeforeAnyLoadIsCrLf() {
    Choose("as loaded");
    // Text set directly has no loaded file whose breaks could be followed, so "as loaded" falls
    // back to CR LF. The last line still gets no break.
    Form1->Memo->setPlainText("a\nb");
    fixture_->saveAnswers << fixture_->FilePath("typed.pas");
    fixture_->Choose("Files", "Save");
    QCOMPARE(ReadBytes(fixture_->FilePath("typed.pas")), QByteArray("a\r\nb"));
  }

  void theBatchWritesTheChosenBreaks_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QByteArray>("result");
    // The formatter's one space before "x;" is the same in all rows; only the breaks differ. The
    // source file has LF, which is why "as loaded" and "LF" expect equal bytes.
    QTest::newRow("CR LF") << "CR LF" << QByteArray("begin\r\n x;\r\nend;\r\n");
    QTest::newRow("as loaded") << "as loaded" << QByteArray("begin\n x;\nend;\n");
    QTest::newRow("LF") << "LF" << QByteArray("begin\n x;\nend;\n");
  }
  void theBatchWritesTheChosenBreaks() {
    QFETCH(QString, choice);
    QFETCH(QByteArray, result);
    Choose(choice);
    WriteBytes(fixture_->FilePath("unit.pas"), "begin\nx;\nend;\n");
    // The window is pointed at the fixture's folder before the menu command, so that the list
    // holds the one file written there.
    QVERIFY(Form4->DirectoryListBox1->SetDirectory(fixture_->FolderPath().toStdString()));
    fixture_->Choose("Files", "Load Project");
    QCOMPARE(Form4->CheckListBox1->count(), 1);
    Form4->CheckListBox1->item(0)->setCheckState(Qt::Checked);
    QTest::mouseClick(Form4->Button1, Qt::LeftButton);
    QCOMPARE(ReadBytes(fixture_->FilePath("Tabrosa/unit.pas")), result);
  }

  void theChoiceIsRememberedForTheNextRun() {
    Choose("LF");
    // The next run: the windows are made anew and read the settings.
    DestroyForms();
    // Form2 is read again after this, since the windows from before are gone.
    CreateForms();
    QVERIFY(Form2->SaveLf->isChecked());
    QCOMPARE(Form2->SaveLineBreaks(), EolChoice::Lf);
  }

 private:
};

}  // namespace tabrosa

QTEST_MAIN(tabrosa::TSaveLineBreaksTest)
#include "save_line_breaks_test.moc"
