// "Load" and "Save" on what only Windows has: read-only and locked files, names outside the
// code page, paths past MAX_PATH. A failure shows one box naming the file with the system's
// reason, and nothing is lost: neither the file nor the text in the editor.
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <filesystem>

#include "app/forms.h"
#include "app/status_bar.h"
#include "app/tform1.h"
#include "tests/app/form_fixture.h"
#include "tests/support/windows_files.h"

namespace tabrosa {

namespace {

namespace fs = std::filesystem;

using cli::testing::AddFileAttribute;
using cli::testing::FileAttribute;
using cli::testing::LockedFile;

// Goes through a wide string because a narrow one would be converted by the code page, which has
// no place for names such as the Japanese one below.
fs::path SystemPath(const QString& path) {
  return fs::path(QDir::toNativeSeparators(path).toStdWString());
}

const QByteArray kUnit = "begin\r\nx;\r\nend;\r\n";
// What formatting makes of kUnit: the statement between begin and end moves in by one space, and
// the breaks stay CR LF.
const QByteArray kFormatted = "begin\r\n x;\r\nend;\r\n";

// A folder path of more than MAX_PATH (260) characters below `folder`.
QString DeepFolder(const QString& folder) {
  // Each round adds 42 characters. From "deep", 4 long, seven rounds give 298, which is not yet
  // past 300, so an eighth makes 340. The length is spread over many folders because Windows also
  // limits each single name, to 255 characters.
  QString path = folder;
  while (path.size() <= 300) path += QStringLiteral("/a folder with a long name, one of several");
  return path;
}

}  // namespace

class TWindowsFilesTest : public TFormTest {
  Q_OBJECT

 private slots:
  // `what` is the start of the expected message. Loading a read-only file has no row, since that
  // attribute forbids writing and not reading.
  void refusedFileShowsTheNameAndTheReasonAndKeepsEverything_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("what");
    QTest::newRow("save onto a read-only file") << "Save"
                                                << "read-only"
                                                << "Cannot save";
    QTest::newRow("save onto a locked file") << "Save"
                                             << "locked"
                                             << "Cannot save";
    QTest::newRow("load a locked file") << "Load"
                                        << "locked"
                                        << "Cannot read";
  }
  void refusedFileShowsTheNameAndTheReasonAndKeepsEverything() {
    QFETCH(QString, command);
    QFETCH(QString, refusal);
    QFETCH(QString, what);
    const QString path = fixture_->FilePath("unit.pas");
    WriteBytes(path, kUnit);
    // Declared outside the branch so that the lock lasts while the command runs, and stays empty
    // in the read-only case.
    std::unique_ptr<LockedFile> lock;
    if (refusal == "read-only") {
      QVERIFY(AddFileAttribute(SystemPath(path), FileAttribute::kReadOnly));
    } else {
      lock = std::make_unique<LockedFile>(SystemPath(path));
      QVERIFY(lock->IsLocked());
    }
    // A name of the test's own, so that a refused command which still put its file name into the
    // panel would be noticed.
    Form1->StatusBar1->SetPanelText(2, "before.pas");
    const QString before = Form1->MemoLines.Text();
    (command == "Save" ? fixture_->saveAnswers : fixture_->openAnswers) << path;
    fixture_->Choose("Files", command);

    errorsExpected_ = true;
    QCOMPARE(errors_.size(), 1);
    // The message must give the path with backslashes, in quotes and followed by a colon, before
    // the reason.
    const QString named = QStringLiteral("%1 '%2': ").arg(what, QDir::toNativeSeparators(path));
    QVERIFY2(errors_[0].startsWith(named), qPrintable(errors_[0]));
    QVERIFY2(errors_[0].size() > named.size(), qPrintable(errors_[0]));  // the system's reason
    QCOMPARE(Form1->MemoLines.Text(), before);
    QCOMPARE(Form1->StatusBar1->PanelText(2), QStringLiteral("before.pas"));
    // Released before the file is read back, because the lock could keep this test out as well.
    lock.reset();
    QCOMPARE(ReadBytes(path), kUnit);
  }

  // Apart from the code page, the emoji name tests a character that takes two UTF-16 units. The
  // last row joins a non-Latin folder with the long path.
  void namesOutsideTheCodePageAndPathsPastMaxPathLoadAndSave_data() {
    QTest::addColumn<QString>("folder");  // below the test's folder
    QTest::addColumn<QString>("name");
    QTest::newRow("Greek and Japanese name") << "" << QStringLiteral(u"Ωμέγα 日本語.pas");
    QTest::newRow("emoji name") << "" << QStringLiteral(u"unit \U0001F600.pas");
    QTest::newRow("path past MAX_PATH") << DeepFolder("deep") << "unit.pas";
    QTest::newRow("both") << DeepFolder(QStringLiteral(u"Тест")) << QStringLiteral(u"Ωμέγα.pas");
  }
  void namesOutsideTheCodePageAndPathsPastMaxPathLoadAndSave() {
    QFETCH(QString, folder);
    QFETCH(QString, name);
    const QString dir = folder.isEmpty() ? fixture_->FolderPath() : fixture_->FilePath(folder);
    std::error_code error;
    // Takes an error code so that a failure is reported by the check below with its message and
    // not thrown as an exception.
    fs::create_directories(SystemPath(dir), error);
    QVERIFY2(!error, error.message().c_str());
    const QString path = dir + "/" + name;
    {
      // The file lives in a block of its own, so it is flushed and closed before the program opens
      // it.
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(kUnit);
    }
    // Guards the test itself: a row with a folder proves something only if its path is really past
    // the limit.
    QVERIFY2(path.size() > 260 || folder.isEmpty(), qPrintable(path));
    fixture_->openAnswers << path;
    fixture_->Choose("Files", "Load");
    QCOMPARE(Form1->StatusBar1->PanelText(2), name);
    QCOMPARE(Form1->MemoLines.Text(), QString::fromUtf8(kUnit).remove(u'\r'));

    // Changes the text between Load and Save, so the saved file cannot pass as a mere copy of the
    // loaded one.
    fixture_->Choose("Commands", "Sourcecode formatting");
    // Saved beside the original, so that Save meets the same long path and the same characters as
    // Load did.
    const QString saved = dir + "/saved " + name;
    fixture_->saveAnswers << saved;
    fixture_->Choose("Files", "Save");
    QCOMPARE(errors_, QStringList());
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compares raw bytes, which shows that the CR removed for the editor is back in front of each
    // LF.
    QCOMPARE(file.readAll(), kFormatted);
  }
};

}  // namespace tabrosa

QTEST_MAIN(tabrosa::TWindowsFilesTest)
#include "windows_files_test.moc"
