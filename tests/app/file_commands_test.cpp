// "Load" and "Save": line breaks, encodings byte for byte, the status bar and failures.
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>
#include <memory>

#include "app/forms.h"
#include "app/status_bar.h"
#include "app/tform1.h"
#include "tests/app/form_fixture.h"

namespace tabrosa {

namespace {

// CR and LF are left out because saving rewrites them as CR LF; the other 254 values must come
// back as they were.
QByteArray EveryByteButLineBreaks() {
  QByteArray bytes;
  for (int b = 0; b < 256; ++b)
    if (b != '\r' && b != '\n') bytes.append(static_cast<char>(b));
  return bytes;
}

}  // namespace

class TFileCommandsTest : public TFormTest {
  Q_OBJECT

 private slots:

  // A final break ends the last line and does not start another, so "a\r\nb\r\n" has two lines. An
  // empty file has none, while a single CR LF makes one empty line.
  void loadShowsLinesAndFileName_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF, final break") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("LF only, no final break") << QByteArray("a\nb") << QStringList{"a", "b"};
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("one empty line") << QByteArray("\r\n") << QStringList{""};
  }
  void loadShowsLinesAndFileName() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    const QString path = fixture_->FilePath("unit1.pas");
    WriteBytes(path, bytes);
    // A value put there beforehand shows that loading leaves the first panel alone; on an empty
    // panel this could not be seen.
    Form1->StatusBar1->SetPanelText(0, "17");

    // The file dialog's answer has to be waiting before the command asks for it.
    fixture_->openAnswers << path;
    fixture_->Choose("Files", "Load");

    // The count comes first: a mismatch ends the test here, before a line that is not there is
    // read.
    QCOMPARE(Form1->MemoLines.Count(), lines.size());
    for (int i = 0; i < lines.size(); ++i) QCOMPARE(Form1->MemoLines.Line(i), lines[i]);
    QCOMPARE(Form1->StatusBar1->PanelText(1), QString::number(lines.size()));
    QCOMPARE(Form1->StatusBar1->PanelText(2), QStringLiteral("unit1.pas"));
    QCOMPARE(Form1->StatusBar1->PanelText(0), QStringLiteral("17"));
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Tabrosa"));
  }

  void cancelledDialogsChangeNothing() {
    const QString before = Form1->MemoLines.Text();
    // No answer was given beforehand, which stands for a cancelled dialog.
    fixture_->Choose("Files", "Load");
    fixture_->Choose("Files", "Save");
    QCOMPARE(Form1->MemoLines.Text(), before);
    for (int i = 0; i < 3; ++i) QCOMPARE(Form1->StatusBar1->PanelText(i), QString());
    // An empty folder shows that the cancelled Save wrote no file at all.
    QVERIFY(QDir(fixture_->FolderPath()).isEmpty());
  }

  // `reason` is looked for in the message along with the path; each name is a file or folder the
  // test makes, except the missing one.
  void failedLoadKeepsEditorAndPanels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing file") << "missing.pas" << NoSuchFileReason();
    QTest::newRow("folder") << "folder.pas"
                            << "directory";
    QTest::newRow("UTF-16 with an odd byte count") << "odd.pas"
                                                   << "invalid UTF-16: an odd number of bytes";
    QTest::newRow("UTF-16 with a lone surrogate")
        << "lone.pas"
        << "invalid UTF-16: an unpaired surrogate at byte 2";
    QTest::newRow("UTF-32 LE") << "utf32le.pas"
                               << "UTF-32 text is not supported; save it as UTF-8 or UTF-16";
    QTest::newRow("UTF-32 BE") << "utf32be.pas"
                               << "UTF-32 text is not supported; save it as UTF-8 or UTF-16";
  }
  void failedLoadKeepsEditorAndPanels() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QVERIFY(QDir(fixture_->FolderPath()).mkdir("folder.pas"));
    // The length is given because the bytes contain zeros, where a plain C string would end. Here:
    // the mark, one whole unit and a single byte over.
    WriteBytes(fixture_->FilePath("odd.pas"), QByteArray("\xFF\xFEx\0y", 5));
    // D83D, the first half of a surrogate pair, comes straight after the two bytes of the mark,
    // hence "at byte 2"; the "x" that follows is no second half.
    WriteBytes(fixture_->FilePath("lone.pas"), QByteArray("\xFE\xFF\xD8\x3D\0x", 6));
    // The UTF-32 LE mark begins with the UTF-16 LE one, FF FE, so the longer mark has to be
    // recognised first or the file would pass as UTF-16.
    WriteBytes(fixture_->FilePath("utf32le.pas"), QByteArray("\xFF\xFE\0\0x\0\0\0", 8));
    WriteBytes(fixture_->FilePath("utf32be.pas"), QByteArray("\0\0\xFE\xFF\0\0\0x", 8));
    const QString good = fixture_->FilePath("good.pas");
    WriteBytes(good, "x\r\ny\r\n");
    const QString path = fixture_->FilePath(name);
    // Two answers for two loads: the good file gives the editor something to lose, then the bad
    // one must leave it as it is.
    fixture_->openAnswers << good << path;
    fixture_->Choose("Files", "Load");
    fixture_->Choose("Files", "Load");

    errorsExpected_ = true;
    // One error for two loads, so the good file was read without complaint.
    QCOMPARE(errors_.size(), 1);
    QVERIFY2(errors_[0].contains(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())),
             qPrintable(errors_[0]));
    QVERIFY2(GivesReason(errors_[0], reason), qPrintable(errors_[0]));
    QCOMPARE(Form1->MemoLines.Text(), QStringLiteral("x\ny\n"));
    QCOMPARE(Form1->StatusBar1->PanelText(1), QStringLiteral("2"));
    QCOMPARE(Form1->StatusBar1->PanelText(2), QStringLiteral("good.pas"));
    QVERIFY(Form1->isVisible());
  }

  // Each row gives a file and what saving it unchanged must write. Breaks of any kind come out as
  // CR LF, and a last line without a break stays without one.
  void loadAndSaveKeepEveryByte_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("LF becomes CR LF") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("lone CR becomes CR LF") << QByteArray("a\rb") << QByteArray("a\r\nb");
    QTest::newRow("UTF-8") << QByteArray("x := '\xC3\xA4\xE2\x82\xAC';\r\n")
                           << QByteArray("x := '\xC3\xA4\xE2\x82\xAC';\r\n");
    QTest::newRow("UTF-8 with BOM")
        << QByteArray("\xEF\xBB\xBFunit A;\n") << QByteArray("\xEF\xBB\xBFunit A;\r\n");
    QTest::newRow("every Windows-1252 byte")
        << EveryByteButLineBreaks() + "\r\n" + EveryByteButLineBreaks()
        << EveryByteButLineBreaks() + "\r\n" + EveryByteButLineBreaks();
    // C3 must be followed by a continuation byte in UTF-8 and "(" is none, so the file cannot be
    // read as UTF-8, yet its bytes must survive.
    QTest::newRow("invalid UTF-8") << QByteArray("\xC3(\xFF\r\n") << QByteArray("\xC3(\xFF\r\n");
    QTest::newRow("UTF-8 mark before Windows-1252")
        << QByteArray("\xEF\xBB\xBFx := '\xE4';\n") << QByteArray("\xEF\xBB\xBFx := '\xE4';\r\n");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    // Line breaks in UTF-16 are code units: LF becomes CR LF, two bytes each.
    QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFEx\0\n\0\xAC\x20\x3D\xD8\x00\xDE", 12)
                               << QByteArray("\xFF\xFEx\0\r\0\n\0\xAC\x20\x3D\xD8\x00\xDE", 14);
    // CR LF stays one break and the lone CR at the end becomes a second CR LF, so 10 bytes become
    // 12.
    QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF\0x\0\r\0\n\0\r", 10)
                               << QByteArray("\xFE\xFF\0x\0\r\0\n\0\r\0\n", 12);
  }
  void loadAndSaveKeepEveryByte() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, saved);
    const QString in = fixture_->FilePath("in.pas");
    const QString out = fixture_->FilePath("out.pas");
    WriteBytes(in, file);
    fixture_->openAnswers << in;
    fixture_->saveAnswers << out;
    fixture_->Choose("Files", "Load");
    // Nothing is edited in between, so a difference beyond the line breaks comes from decoding or
    // encoding.
    fixture_->Choose("Files", "Save");
    QCOMPARE(ReadBytes(out), saved);
  }

  // A UTF-16 unit is formatted as its text and saved in UTF-16 again, with its mark.
  void utf16UnitIsFormattedAndSavedAsUtf16() {
    const QString in = fixture_->FilePath("in.pas");
    const QString out = fixture_->FilePath("out.pas");
    // The three spaces before "s" become one, which shows that the formatter worked on the text
    // and not on its bytes.
    const QString unit = QStringLiteral("begin\r\n   s := '\u00FC\u20AC';\r\nend;\r\n");
    const QString formatted = QStringLiteral("begin\r\n s := '\u00FC\u20AC';\r\nend;\r\n");
    // QString holds UTF-16 units of two bytes, hence size() * 2. They are taken as they lie in
    // memory, so this gives little-endian text on a little-endian machine.
    const auto utf16Le = [](const QString& text) {
      return QByteArray("\xFF\xFE") +
             QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    };
    WriteBytes(in, utf16Le(unit));
    fixture_->openAnswers << in;
    fixture_->saveAnswers << out;
    fixture_->Choose("Files", "Load");
    QCOMPARE(Form1->MemoLines.Count(), 3);
    // Read before formatting: the line still has its three spaces, and both characters beyond
    // ASCII are decoded.
    QCOMPARE(Form1->MemoLines.Line(1), QStringLiteral("   s := '\u00FC\u20AC';"));
    fixture_->Choose("Commands", "Sourcecode formatting");
    fixture_->Choose("Files", "Save");
    QCOMPARE(ReadBytes(out), utf16Le(formatted));
  }

  void byteOrderMarkIsNoPartOfTheFirstLine_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("UTF-8") << QByteArray("\xEF\xBB\xBFunit A;\r\n") << QStringLiteral("unit A;");
    // The text behind the mark is no UTF-8: it is read as Windows-1252, the mark stays a mark.
    QTest::newRow("Windows-1252") << QByteArray("\xEF\xBB\xBFx := '\xE4';\r\n")
                                  << QString::fromUtf8(u8"x := 'ä';");
  }
  void byteOrderMarkIsNoPartOfTheFirstLine() {
    QFETCH(QByteArray, file);
    QFETCH(QString, firstLine);
    const QString in = fixture_->FilePath("bom.pas");
    WriteBytes(in, file);
    fixture_->openAnswers << in;
    fixture_->Choose("Files", "Load");
    // A mark taken for text would stand in front of the first line and fail the comparison.
    QCOMPARE(Form1->MemoLines.Line(0), firstLine);
  }

  void startUpTextSavesWithCrLf() {
    const QString out = fixture_->FilePath("sample.pas");
    fixture_->saveAnswers << out;
    fixture_->Choose("Files", "Save");
    // The text shown at start must be the test file sample.pas, byte for byte, once saved.
    QCOMPARE(ReadBytes(out), TestData("sample.pas"));
  }

  void saveReplacesAnExistingFileWithoutAsking() {
    const QString out = fixture_->FilePath("old.pas");
    // The old file is far longer than the new text, so any of it left behind would show.
    WriteBytes(out, QByteArray(10000, 'z'));
    Form1->Memo->setPlainText("new");
    fixture_->saveAnswers << out;
    fixture_->Choose("Files", "Save");
    QCOMPARE(ReadBytes(out), QByteArray("new"));
  }

  void typedCharactersSaveInTheFilesEncoding_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("saved");
    // E4 followed by CR is not valid UTF-8, so the file counts as Windows-1252, where the euro
    // sign is the one byte 80.
    QTest::newRow("Windows-1252 takes the euro sign")
        << QByteArray("\xE4\r\n") << QString::fromUtf8(u8"€") << QByteArray("\x80\xE4\r\n");
    // A file of ASCII alone can go on as UTF-8 without asking. The expected bytes are split in two
    // literals because the "a" would otherwise be read as one more digit of \x82.
    QTest::newRow("ASCII file becomes UTF-8") << QByteArray("a\r\n") << QString::fromUtf8(u8"ł")
                                              << QByteArray(
                                                     "\xC5\x82"
                                                     "a\r\n");
  }
  void typedCharactersSaveInTheFilesEncoding() {
    QFETCH(QByteArray, file);
    QFETCH(QString, typed);
    QFETCH(QByteArray, saved);
    const QString path = fixture_->FilePath("typed.pas");
    WriteBytes(path, file);
    fixture_->openAnswers << path;
    fixture_->saveAnswers << path;
    fixture_->Choose("Files", "Load");
    // Typing goes in at the cursor, so the new character leads the saved bytes.
    Form1->Memo->moveCursor(QTextCursor::Start);
    TypeText(Form1->Memo, typed);
    fixture_->Choose("Files", "Save");
    QCOMPARE(ReadBytes(path), saved);
  }

  // A character the file's encoding cannot hold is never replaced: the user is offered UTF-8,
  // and Cancel writes nothing.
  void characterTheEncodingCannotHoldOffersUtf8_data() {
    QTest::addColumn<bool>("takesUtf8");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Save as UTF-8") << true;
  }
  void characterTheEncodingCannotHoldOffersUtf8() {
    QFETCH(bool, takesUtf8);
    const QString path = fixture_->FilePath("latin.pas");
    const QByteArray original("x := '\xE4';\r\nend.\r\n");
    WriteBytes(path, original);
    fixture_->openAnswers << path;
    fixture_->Choose("Files", "Load");
    // The file ends with a break, so the typed text goes on a third line, the one the message must
    // name.
    Form1->Memo->moveCursor(QTextCursor::End);
    TypeText(Form1->Memo, QString::fromUtf8(u8"// ł"));
    // Kept before saving, to check below that neither answer changes the text in the editor.
    const QString typedText = Form1->MemoLines.Text();
    fixture_->saveAsUtf8Answers << takesUtf8;
    fixture_->saveAnswers << path;
    fixture_->Choose("Files", "Save");

    QCOMPARE(fixture_->saveAsUtf8Offers.size(), 1);
    const QString& problem = fixture_->saveAsUtf8Offers[0];
    QVERIFY2(problem.contains(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())),
             qPrintable(problem));
    // U+0142 is the typed "ł", which Windows-1252 lacks; the user has to learn the character, the
    // encoding and the line.
    QVERIFY2(problem.contains("U+0142") && problem.contains("Windows-1252") &&
                 problem.contains("Line 3"),
             qPrintable(problem));
    // The editor's text has LF breaks and the file CR LF, so they are converted for the
    // comparison. After Cancel the old bytes must still be there.
    QCOMPARE(ReadBytes(path), takesUtf8 ? typedText.toUtf8().replace("\n", "\r\n") : original);
    QCOMPARE(Form1->MemoLines.Text(), typedText);
    // After Cancel the text is still unsaved and must stay marked as modified.
    QCOMPARE(Form1->Memo->document()->isModified(), !takesUtf8);

    // Later saves of the text keep UTF-8 and ask nothing; after Cancel they ask again.
    fixture_->saveAnswers << fixture_->FilePath("again.pas");
    fixture_->Choose("Files", "Save");
    // With UTF-8 taken the first offer stays the only one and the file is written. After Cancel a
    // second offer is made, and as no answer waits for it, nothing is written.
    QCOMPARE(fixture_->saveAsUtf8Offers.size(), takesUtf8 ? 1 : 2);
    QCOMPARE(QFileInfo::exists(fixture_->FilePath("again.pas")), takesUtf8);
  }

  // Windows-1252 behind a UTF-8 mark becomes UTF-8 behind the same mark.
  void saveAsUtf8KeepsTheMark() {
    const QString path = fixture_->FilePath("marked.pas");
    WriteBytes(path, QByteArray("\xEF\xBB\xBFx := '\xE4';\r\n"));
    fixture_->openAnswers << path;
    fixture_->Choose("Files", "Load");
    Form1->Memo->moveCursor(QTextCursor::End);
    TypeText(Form1->Memo, QString::fromUtf8(u8"ł"));
    fixture_->saveAsUtf8Answers << true;
    fixture_->saveAnswers << path;
    fixture_->Choose("Files", "Save");
    QCOMPARE(fixture_->saveAsUtf8Offers.size(), 1);
    QVERIFY2(fixture_->saveAsUtf8Offers[0].contains("Windows-1252"),
             qPrintable(fixture_->saveAsUtf8Offers[0]));
    // The ä goes from the one byte E4 to C3 A4, the ł is C5 82, and the three bytes of the mark
    // stand in front once, not twice.
    QCOMPARE(ReadBytes(path), QByteArray("\xEF\xBB\xBFx := '\xC3\xA4';\r\n\xC5\x82"));
    QCOMPARE(Form1->MemoLines.Encoding(), TextEncoding::kUtf8WithMark);
  }

  // A text that no encoding can write is an error, with no offer that would fail as well.
  void textUtf8CannotHoldIsAnError() {
    // D800 is the first half of a surrogate pair with no second half after it; UTF-8 has no form
    // for that.
    Form1->Memo->setPlainText(QString::fromUtf16(u"a\xD800z"));
    const QString out = fixture_->FilePath("out.pas");
    fixture_->saveAnswers << out;
    fixture_->Choose("Files", "Save");
    errorsExpected_ = true;
    // Offering UTF-8 makes sense where UTF-8 can hold the text, so here the error must come
    // directly.
    QCOMPARE(fixture_->saveAsUtf8Offers.size(), 0);
    QCOMPARE(errors_.size(), 1);
    QVERIFY2(errors_[0].contains("U+D800"), qPrintable(errors_[0]));
    QVERIFY(!QFileInfo::exists(out));
  }

  void failedSaveWritesNothingAndKeepsTheText() {
    // None of these folders exists, so the file cannot be created.
    const QString out = fixture_->FilePath("no/such/folder/out.pas");
    const QString before = Form1->MemoLines.Text();
    fixture_->saveAnswers << out;
    fixture_->Choose("Files", "Save");

    errorsExpected_ = true;
    QCOMPARE(errors_.size(), 1);
    QVERIFY2(errors_[0].contains(QDir::toNativeSeparators(QFileInfo(out).absoluteFilePath())),
             qPrintable(errors_[0]));
    QVERIFY(!QFileInfo::exists(out));
    QCOMPARE(Form1->MemoLines.Text(), before);
    // The program goes on: the next command works.
    fixture_->saveAnswers << fixture_->FilePath("out.pas");
    fixture_->Choose("Files", "Save");
    // Saved after the failure, the start-up text is still whole.
    QCOMPARE(ReadBytes(fixture_->FilePath("out.pas")), TestData("sample.pas"));
  }

 private:
};

}  // namespace tabrosa

QTEST_MAIN(tabrosa::TFileCommandsTest)
#include "file_commands_test.moc"
