// Opening a file from outside the menu: the program's file argument and a drop from a file
// manager load it as "Files / Load" does; bad input gets an error box and changes nothing;
// text dropped into the editor stays an edit.
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>
#include <functional>
#include <memory>

#include "app/forms.h"
#include "app/status_bar.h"
#include "app/tform1.h"
#include "tests/app/form_fixture.h"

namespace tabrosa {

namespace {

// How the file reaches the program.
enum class TWay { Argument, DropOnEditor, DropOnWindow };

// Brings the first of the URLs in by the given way. The argument way hands OpenFile a plain path,
// or the whole address if the URL is not local; the two drops send all URLs as MIME data and
// differ only in the widget they land on. The list must not be empty, since constFirst does not
// check.
void Open(TWay way, const QList<QUrl>& urls) {
  if (way == TWay::Argument) {
    Form1->OpenFile(urls.constFirst().isLocalFile() ? urls.constFirst().toLocalFile()
                                                    : urls.constFirst().toString());
    return;
  }
  QMimeData data;
  data.setUrls(urls);
  // File managers send the addresses as plain text too; the editor must not insert it.
  data.setText(urls.constFirst().toString());
  // The editor is a scroll area, whose viewport is the widget that receives drops over the text.
  Drop(way == TWay::DropOnEditor ? Form1->Memo->viewport() : static_cast<QWidget*>(Form1), data);
}

// Adds one row per way to the current table, such as "Windows-1252 file, argument". The table must
// already have exactly one column, of type TWay.
void AddWays(const char* name) {
  QTest::addRow("%s, argument", name) << TWay::Argument;
  QTest::addRow("%s, drop on the editor", name) << TWay::DropOnEditor;
  QTest::addRow("%s, drop on the status bar", name) << TWay::DropOnWindow;
}

}  // namespace

// The tests write files into the fixture's folder, send them in through Open, and then compare the
// editor's text, the status panels and the collected error messages.
class TOpenFromDesktopTest : public TFormTest {
  Q_OBJECT

 private slots:

  void loadsAsTheMenuDoes_data() {
    QTest::addColumn<TWay>("way");
    AddWays("Windows-1252 file");
  }
  void loadsAsTheMenuDoes() {
    QFETCH(TWay, way);
    // The byte E4 followed by a quote is not valid UTF-8, so the file can only be read in a
    // single-byte encoding.
    const QByteArray bytes("x := '\xE4';\r\nend.\r\n");
    const QString path = fixture_->FilePath("latin unit.pas");
    WriteBytes(path, bytes);
    // Panel 0 gets a value of its own to show that loading leaves it alone, while panels 1 and 2
    // take the line count and the file name without its folder.
    Form1->StatusBar1->SetPanelText(0, "7");

    Open(way, {QUrl::fromLocalFile(path)});

    // Latin-1 and Windows-1252 agree on E4, so fromLatin1 gives the expected character; the editor
    // holds LF in place of CR LF.
    QCOMPARE(Form1->MemoLines.Text(), QString::fromLatin1("x := '\xE4';\nend.\n"));
    QCOMPARE(Form1->StatusBar1->PanelText(0), QStringLiteral("7"));
    QCOMPARE(Form1->StatusBar1->PanelText(1), QStringLiteral("2"));
    QCOMPARE(Form1->StatusBar1->PanelText(2), QStringLiteral("latin unit.pas"));
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Tabrosa"));
    // Putting the loaded text in must not count as an edit, unlike the dropped text in the last
    // test.
    QVERIFY(!Form1->Memo->document()->isModified());
    // Saved again in the encoding it was read in.
    fixture_->saveAnswers << fixture_->FilePath("out.pas");
    fixture_->Choose("Files", "Save");
    // Comparing bytes checks encoding and line breaks together: saved as UTF-8, the E4 would have
    // become two bytes.
    QCOMPARE(ReadBytes(fixture_->FilePath("out.pas")), bytes);
  }

  void badInputShowsAnErrorBoxAndChangesNothing_data() {
    QTest::addColumn<TWay>("way");
    QTest::addColumn<QString>("name");  // in the test's folder; or an address with a scheme
    QTest::addColumn<QString>("reason");
    for (TWay way : {TWay::Argument, TWay::DropOnEditor, TWay::DropOnWindow}) {
      const char* how = way == TWay::Argument ? "argument" : "drop";
      QTest::addRow("missing file, %s", how) << way << "missing.pas" << NoSuchFileReason();
      QTest::addRow("folder, %s", how) << way << "folder.pas"
                                       << "Is a directory";
    }
    for (TWay way : {TWay::DropOnEditor, TWay::DropOnWindow}) {
      QTest::addRow("web address, %s", way == TWay::DropOnEditor ? "editor" : "window")
          << way << "https://example.org/unit.pas"
          << "It is not a local file";
    }
  }
  void badInputShowsAnErrorBoxAndChangesNothing() {
    QFETCH(TWay, way);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    // A folder whose name ends in .pas shows that the name alone does not make something a file to
    // load.
    QVERIFY(QDir(fixture_->FolderPath()).mkdir("folder.pas"));
    // The panels are filled beforehand so that a failed load that cleared or overwrote them would
    // be noticed.
    Form1->StatusBar1->SetPanelText(1, "34");
    Form1->StatusBar1->SetPanelText(2, "before.pas");
    const QString before = Form1->MemoLines.Text();
    // Names with a scheme are used as they are; the others are joined to the test's folder, both
    // here and in the URL below.
    const bool web = name.contains("://");
    const QString shown =
        web ? name
            : QDir::toNativeSeparators(QFileInfo(fixture_->FilePath(name)).absoluteFilePath());

    Open(way, {web ? QUrl(name) : QUrl::fromLocalFile(fixture_->FilePath(name))});

    // Set before the checks, because a failing one returns at once and would skip it.
    errorsExpected_ = true;
    // Exactly one box, which also makes errors_[0] valid below.
    QCOMPARE(errors_.size(), 1);
    QVERIFY2(errors_[0].contains(shown), qPrintable(errors_[0]));
    QVERIFY2(GivesReason(errors_[0], reason), qPrintable(errors_[0]));
    QCOMPARE(Form1->MemoLines.Text(), before);
    QCOMPARE(Form1->StatusBar1->PanelText(1), QStringLiteral("34"));
    QCOMPARE(Form1->StatusBar1->PanelText(2), QStringLiteral("before.pas"));
    QCOMPARE(fixture_->questionsAsked, 0);
  }

  void aDropOfSeveralFilesOpensTheFirst() {
    WriteBytes(fixture_->FilePath("first.pas"), "first\n");
    WriteBytes(fixture_->FilePath("second.pas"), "second\n");
    // The exact comparison fails if the second file replaces the first or is added behind it.
    Open(TWay::DropOnEditor, {QUrl::fromLocalFile(fixture_->FilePath("first.pas")),
                              QUrl::fromLocalFile(fixture_->FilePath("second.pas"))});
    QCOMPARE(Form1->MemoLines.Text(), QStringLiteral("first\n"));
    QCOMPARE(Form1->StatusBar1->PanelText(2), QStringLiteral("first.pas"));
  }

  void droppedTextIsAnEdit() {
    QMimeData data;
    // There are no URLs in this data, in contrast to Open, which sends both, so the editor has to
    // insert the text.
    data.setText("// dropped ");
    Drop(Form1->Memo->viewport(), data);
    QVERIFY2(Form1->MemoLines.Text().contains("// dropped "), qPrintable(Form1->MemoLines.Text()));
    QVERIFY(Form1->Memo->document()->isModified());
    // The panel stays empty because no file was loaded.
    QCOMPARE(Form1->StatusBar1->PanelText(2), QString());
  }

 private:
};

}  // namespace tabrosa

QTEST_MAIN(tabrosa::TOpenFromDesktopTest)
#include "open_from_desktop_test.moc"
