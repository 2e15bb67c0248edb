// "Load Project" from the menu and the Project window's button: every ticked file of the
// working folder formatted in the main window and saved into the subfolder "Tabrosa".
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/forms.h"
#include "app/status_bar.h"
#include "app/tform1.h"
#include "engine/format.h"
#include "project/project_window.h"
#include "tests/app/form_fixture.h"

namespace tabrosa {

namespace {

// Runs the Project window's batch in a temporary working folder and compares the files it writes
// byte for byte. MakeWindows fills that folder and makes it current before the windows exist;
// DestroyWindows undoes this in reverse. The tests open the window from the menu, tick files in
// its list, click Button1 and then look at the subfolder, the editor and errors_. Formatted
// computes an expected result with FormatText itself, so where it is used the test checks the way
// through the batch and not the formatting rules.
QByteArray Formatted(const QByteArray& text) {
  return QByteArray::fromStdString(FormatText(text.toStdString(), StoredKeywordLists()));
}

}  // namespace

class TProjectCommandTest : public TFormTest {
  Q_OBJECT

 protected:
  // The Project window starts at the working folder, so the folder is set up first.
  void MakeWindows() override {
    folder_ = std::make_unique<QTemporaryDir>();
    // The current folder belongs to the whole process, so the old one is noted before it is
    // changed.
    previous_ = QDir::currentPath();
    WriteBytes(folder_->filePath("first.pas"), TestData("sample.pas"));
    WriteBytes(folder_->filePath("Second.PAS"), QByteArray("begin\nx;\nend;\n"));
    // Must stay out of the list, while "Second.PAS" must be in it despite its capitals; hence the
    // count of 2 in the tests.
    WriteBytes(folder_->filePath("notes.txt"), QByteArray("begin\n"));
    QVERIFY(QDir::setCurrent(folder_->path()));
    TFormTest::MakeWindows();
  }
  void DestroyWindows() override {
    // The order matters: the windows go first, then the process leaves the folder, and only then
    // is it deleted, as a system may refuse to remove a current folder.
    TFormTest::DestroyWindows();
    QDir::setCurrent(previous_);
    folder_.reset();
  }

 private slots:
  void formatsEveryTickedFileIntoTheSubfolder() {
    // The menu command shows the window; the formatting starts with the click on Button1.
    fixture_->Choose("Files", "Load Project");
    QVERIFY(Form4->isVisible());
    QListWidget* list = Form4->CheckListBox1;
    QCOMPARE(list->count(), 2);
    for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Checked);
    QTest::mouseClick(Form4->Button1, Qt::LeftButton);
    QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join("\n")));

    QCOMPARE(ReadBytes(folder_->filePath("Tabrosa/first.pas")), TestData("sample.expected.pas"));
    QCOMPARE(ReadBytes(folder_->filePath("Tabrosa/Second.PAS")), Formatted("begin\nx;\nend;\n"));
    QVERIFY(!QFile::exists(folder_->filePath("Tabrosa/notes.txt")));
    // The source file must be untouched, since results go only into the subfolder.
    QCOMPARE(ReadBytes(folder_->filePath("first.pas")), TestData("sample.pas"));

    // The editor holds the last ticked file, formatted, and the panels describe it.
    const QString last = list->item(list->count() - 1)->text();
    QCOMPARE(Form1->StatusBar1->PanelText(2), last);
    const QByteArray lastResult = ReadBytes(folder_->filePath("Tabrosa/" + last));
    // The saved file may have CR LF, but the editor's text has LF, so the breaks are made equal
    // first.
    QCOMPARE(Form1->MemoLines.Text(), QString::fromUtf8(lastResult).replace("\r\n", "\n"));
    // The test does not rely on the order of the list: the expected line count follows the name of
    // the last file, 3 being "begin", "x;" and "end;".
    QCOMPARE(Form1->StatusBar1->PanelText(1),
             last == "first.pas" ? QStringLiteral("34") : QStringLiteral("3"));

    // "Load Project" again clears every tick.
    fixture_->Choose("Files", "Load Project");
    for (int i = 0; i < list->count(); ++i) QCOMPARE(list->item(i)->checkState(), Qt::Unchecked);
  }

  // UTF-16 results stay UTF-16; a file that is no UTF-16 behind its mark stops the batch
  // before it reaches the editor.
  void utf16FilesAreFormattedAsUtf16AndBrokenOnesRefused() {
    // Removes the files MakeWindows wrote, so that the list holds just the two made here.
    QDir(folder_->path()).removeRecursively();
    QVERIFY(QDir().mkpath(folder_->path()));
    // The length is given because the data contains zero bytes: 2 for the mark and 2 for each of
    // 12 characters make 26. The literal is split after FE because the "b" would otherwise be read
    // as a further hex digit.
    WriteBytes(folder_->filePath("a.pas"), QByteArray("\xFF\xFE"
                                                      "b\0e\0g\0i\0n\0\n\0x\0\n\0"
                                                      "e\0n\0d\0\n\0",
                                                      26));
    // Big-endian: the mark, an "x" at byte 2, and at byte 4 a high surrogate with no low one after
    // it, which is the position the message names.
    WriteBytes(folder_->filePath("b.pas"), QByteArray("\xFE\xFF\0x\xD8\x3D", 6));
    fixture_->Choose("Files", "Load Project");
    QListWidget* list = Form4->CheckListBox1;
    QCOMPARE(list->count(), 2);
    // Sets every row, not just the named one, so the tick left from the run before is cleared.
    const auto tickOnly = [list](const QString& name) {
      for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(list->item(i)->text() == name ? Qt::Checked : Qt::Unchecked);
    };

    tickOnly("a.pas");
    QTest::mouseClick(Form4->Button1, Qt::LeftButton);
    QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join("\n")));
    // The result has 16 characters: three CRs and one space of indentation more than the 12
    // before, so 2 + 32 = 34 bytes.
    QCOMPARE(ReadBytes(folder_->filePath("Tabrosa/a.pas")),
             QByteArray("\xFF\xFE"
                        "b\0e\0g\0i\0n\0\r\0\n\0 \0x\0\r\0\n\0"
                        "e\0n\0d\0\r\0\n\0",
                        34));

    tickOnly("b.pas");
    // Taken after the first batch, so it is the text of a.pas that must still be there when b.pas
    // is refused.
    const QString before = Form1->MemoLines.Text();
    QTest::mouseClick(Form4->Button1, Qt::LeftButton);
    QCOMPARE(errors_,
             QStringList{QStringLiteral("Cannot read '%1': invalid UTF-16: an unpaired surrogate "
                                        "at byte 4")
                             .arg(QDir::toNativeSeparators(
                                 QDir(folder_->path()).absoluteFilePath("b.pas")))});
    errors_.clear();
    QCOMPARE(Form1->MemoLines.Text(), before);
    QVERIFY(!QFile::exists(folder_->filePath("Tabrosa/b.pas")));
  }

  void aFileGoneSinceTheListingStopsTheBatchWithAnErrorBox() {
    fixture_->Choose("Files", "Load Project");
    QListWidget* list = Form4->CheckListBox1;
    for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Checked);
    // Removed after the listing and ticking, so the window still names a file that no longer
    // exists.
    QVERIFY(QFile::remove(folder_->filePath("Second.PAS")));
    QTest::mouseClick(Form4->Button1, Qt::LeftButton);
    QCOMPARE(errors_.size(), 1);
    QVERIFY2(errors_[0].contains("Second.PAS"), qPrintable(errors_[0]));
    QVERIFY(Form4->isVisible());
    errors_.clear();
  }

 private:
  // Held by pointer so that DestroyWindows can choose the moment at which the folder is deleted.
  std::unique_ptr<QTemporaryDir> folder_;
  // The working folder from before the test, which DestroyWindows restores.
  QString previous_;
};

}  // namespace tabrosa

QTEST_MAIN(tabrosa::TProjectCommandTest)
#include "project_command_test.moc"
