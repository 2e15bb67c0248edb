// No edit is lost without a question: closing the window, Exit, Load, a file argument, a drop
// and a Project batch ask
// "Save the changes?" while the editor holds unsaved edits, and each answer does what it says.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "app/forms.h"
#include "app/status_bar.h"
#include "app/tform1.h"
#include "project/directory_list_box.h"
#include "project/project_window.h"
#include "tests/app/form_fixture.h"

namespace tabrosa {

namespace {

// What replaces or drops the editor's text.
enum class TTrigger { CloseBox, Exit, Load, FileArgument, Drop, ProjectBatch };
// What the editor holds before it.
enum class TEdit { None, Typing, Pasting, Formatting, LoadedFile, SavedAfterTyping, UndoneTyping };

// Both data functions cross this list with their own rows: six triggers times seven edits give 42
// rows, and times five answers give 30. A new trigger needs an entry here and a case in `Run`.
const QList<std::pair<const char*, TTrigger>>& Triggers() {
  static const QList<std::pair<const char*, TTrigger>> triggers = {
      {"close box", TTrigger::CloseBox}, {"Exit", TTrigger::Exit},
      {"Load", TTrigger::Load},          {"file argument", TTrigger::FileArgument},
      {"drop", TTrigger::Drop},          {"batch", TTrigger::ProjectBatch}};
  return triggers;
}

// Written with CR LF as on disk; `HoldsTheLoadedUnit` compares it with "\n" breaks, as the editor
// holds them.
const QByteArray kLoadedUnit("unit Loaded;\r\nend.\r\n");
const QByteArray kProjectUnit("begin\r\nx;\r\nend;\r\n");

}  // namespace

// A test brings the editor into a state with `MakeEdit`, sets off one trigger with `Run` and
// compares the number of questions, the outcome and the text. `Run` reports the outcome as one
// bool, so the same checks serve all triggers.
class TUnsavedEditsTest : public TFormTest {
  Q_OBJECT

 protected:
  // The base call comes first because the lines after it need the fixture's folder and Form4. The
  // Project window is pointed at its folder here, so the batch trigger has a unit to work on in
  // every row.
  void MakeWindows() override {
    TFormTest::MakeWindows();
    QVERIFY(QDir(fixture_->FolderPath()).mkdir("project"));
    WriteBytes(fixture_->FilePath("load.pas"), kLoadedUnit);
    WriteBytes(fixture_->FilePath("project/unit1.pas"), kProjectUnit);
    QVERIFY(Form4->DirectoryListBox1->SetDirectory(fixture_->FilePath("project").toStdString()));
  }

 private slots:
  void unsavedEditsAsk_data() {
    QTest::addColumn<TTrigger>("trigger");
    QTest::addColumn<TEdit>("edit");
    QTest::addColumn<bool>("asks");
    const QList<std::pair<const char*, TTrigger>>& triggers = Triggers();
    // What counts is whether the text differs from its last loaded or saved state, not whether
    // keys were pressed: typing that was saved or undone must not ask.
    const QList<std::tuple<const char*, TEdit, bool>> edits = {
        {"start-up sample", TEdit::None, false},
        {"typing", TEdit::Typing, true},
        {"pasting", TEdit::Pasting, true},
        {"formatting", TEdit::Formatting, true},
        {"loaded file", TEdit::LoadedFile, false},
        {"saved after typing", TEdit::SavedAfterTyping, false},
        {"typing undone", TEdit::UndoneTyping, false},
    };
    for (const auto& [triggerName, trigger] : triggers)
      for (const auto& [editName, edit, asks] : edits)
        QTest::addRow("%s, %s", triggerName, editName) << trigger << edit << asks;
  }
  // Every question here is answered Cancel, which must leave everything as it was.
  void unsavedEditsAsk() {
    QFETCH(TTrigger, trigger);
    QFETCH(TEdit, edit);
    QFETCH(bool, asks);
    MakeEdit(edit);
    // Taken after `MakeEdit`, so it includes the edit that Cancel has to keep.
    const QString before = Form1->MemoLines.Text();
    const bool wentThrough = Run(trigger);
    QCOMPARE(fixture_->questionsAsked, asks ? 1 : 0);
    // With Cancel as the answer, a trigger goes through exactly when it does not ask.
    QCOMPARE(wentThrough, !asks);
    if (asks) {
      QCOMPARE(Form1->MemoLines.Text(), before);
      QVERIFY(Form1->isVisible());
      // The batch writes into this folder, so its presence would mean that the batch began in
      // spite of Cancel.
      QVERIFY(!QFile::exists(fixture_->FilePath("project/Tabrosa")));
    }
  }

  void eachAnswerDoesWhatItSays_data() {
    QTest::addColumn<TTrigger>("trigger");
    QTest::addColumn<TSaveChoice>("choice");
    QTest::addColumn<QString>("saveAs");  // the save dialog's answer; empty: cancelled
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("goesThrough");
    const QList<std::pair<const char*, TTrigger>>& triggers = Triggers();
    for (const auto& [name, trigger] : triggers) {
      QTest::addRow("%s, Save", name)
          << trigger << TSaveChoice::Save << "saved.pas" << true << true;
      QTest::addRow("%s, Save, dialog cancelled", name)
          << trigger << TSaveChoice::Save << "" << false << false;
      // The folder does not exist, so the save itself fails. The trigger must then stop as if
      // cancelled, because going on would lose the text.
      QTest::addRow("%s, Save fails", name)
          << trigger << TSaveChoice::Save << "no/such/folder/saved.pas" << false << false;
      QTest::addRow("%s, Discard", name) << trigger << TSaveChoice::Discard << "" << false << true;
      QTest::addRow("%s, Cancel", name) << trigger << TSaveChoice::Cancel << "" << false << false;
    }
  }
  void eachAnswerDoesWhatItSays() {
    QFETCH(TTrigger, trigger);
    QFETCH(TSaveChoice, choice);
    QFETCH(QString, saveAs);
    QFETCH(bool, saved);
    QFETCH(bool, goesThrough);
    MakeEdit(TEdit::Typing);
    const QString typed = Form1->MemoLines.Text();
    fixture_->saveChoices << choice;
    // With an empty name nothing is queued, and the save dialog counts as cancelled.
    if (!saveAs.isEmpty()) fixture_->saveAnswers << fixture_->FilePath(saveAs);
    // A slash occurs only in the name of the "Save fails" row, so it marks the row that must show
    // one error box.
    errorsExpected_ = saveAs.contains('/');

    QCOMPARE(Run(trigger), goesThrough);
    QCOMPARE(fixture_->questionsAsked, 1);
    QCOMPARE(errors_.size(), errorsExpected_ ? 1 : 0);
    if (saved) {
      // The file has CR LF where the editor has "\n", so "// typed\n" is stored as "// typed\r\n".
      QCOMPARE(ReadBytes(fixture_->FilePath(saveAs)), typed.toUtf8().replace("\n", "\r\n"));
    }
    // Checked only when the trigger was stopped, since a Load that went through has replaced the
    // text.
    if (!goesThrough) QCOMPARE(Form1->MemoLines.Text(), typed);
  }

 private:
  // Puts the cursor at the start of the text, so what is typed or pasted stands before the sample.
  // The "\n" at the end of the typed line pushes the sample down and leaves its first line whole.
  void MakeEdit(TEdit edit) {
    QPlainTextEdit* memo = Form1->Memo;
    memo->setFocus();
    memo->moveCursor(QTextCursor::Start);
    switch (edit) {
      case TEdit::None:
        break;
      case TEdit::Typing:
        TypeText(memo, "// typed\n");
        break;
      case TEdit::Pasting:
        QApplication::clipboard()->setText("// pasted\n");
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(Form1->MemoLines.Line(0).startsWith("// pasted"));
        break;
      case TEdit::Formatting:
        fixture_->Choose("Commands", "Sourcecode formatting");
        break;
      case TEdit::LoadedFile:
        // Typing first makes Load ask as well; Discard answers that, and the count is reset
        // afterwards so the test sees only the questions of its own trigger. What remains is a
        // freshly loaded file that replaced an edited text.
        TypeText(memo, "// typed\n");
        fixture_->saveChoices << TSaveChoice::Discard;
        fixture_->openAnswers << fixture_->FilePath("load.pas");
        fixture_->Choose("Files", "Load");
        fixture_->questionsAsked = 0;
        QCOMPARE(Form1->StatusBar1->PanelText(2), QStringLiteral("load.pas"));
        break;
      case TEdit::SavedAfterTyping:
        TypeText(memo, "// typed\n");
        fixture_->saveAnswers << fixture_->FilePath("typed.pas");
        fixture_->Choose("Files", "Save");
        break;
      case TEdit::UndoneTyping:
        // A single character, so that one Ctrl+Z brings the text back to its unmodified state.
        TypeText(memo, "x");
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        break;
    }
  }

  static bool HoldsTheLoadedUnit() {
    return Form1->MemoLines.Text() == QString::fromUtf8(kLoadedUnit).replace("\r\n", "\n");
  }

  // Runs `trigger`; answers whether it went through: the window closed, the file loaded or
  // the batch wrote its result.
  bool Run(TTrigger trigger) {
    switch (trigger) {
      case TTrigger::CloseBox:
        Form1->close();
        return !Form1->isVisible();
      case TTrigger::Exit:
        fixture_->Choose("Files", "Exit");
        return !Form1->isVisible();
      case TTrigger::Load:
        fixture_->openAnswers << fixture_->FilePath("load.pas");
        fixture_->Choose("Files", "Load");
        // An answer that was not used, as when the question stops Load before its dialog, must not
        // wait for a later dialog.
        fixture_->openAnswers.clear();
        return HoldsTheLoadedUnit();
      case TTrigger::FileArgument:
        // Calls the form directly with a path, so no open dialog takes part and no answer is
        // queued.
        Form1->OpenFile(fixture_->FilePath("load.pas"));
        return HoldsTheLoadedUnit();
      case TTrigger::Drop: {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(fixture_->FilePath("load.pas"))});
        // The drop goes to the viewport because that is the child widget in which a QPlainTextEdit
        // receives its mouse and drag events.
        Drop(Form1->Memo->viewport(), data);
        return HoldsTheLoadedUnit();
      }
      case TTrigger::ProjectBatch: {
        fixture_->Choose("Files", "Load Project");
        QListWidget* list = Form4->CheckListBox1;
        // Ticks every unit in the list before the button is clicked. Success is then read from the
        // disk, by the result file of unit1.pas.
        for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Checked);
        QTest::mouseClick(Form4->Button1, Qt::LeftButton);
        return QFile::exists(fixture_->FilePath("project/Tabrosa/unit1.pas"));
      }
    }
    // Not reached by a listed trigger; a new one without a case would count as not gone through.
    return false;
  }
};

}  // namespace tabrosa

QTEST_MAIN(tabrosa::TUnsavedEditsTest)
#include "unsaved_edits_test.moc"
