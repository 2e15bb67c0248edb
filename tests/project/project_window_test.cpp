// The Project window driven as a user drives it: folders opened in the tree by double-click
// and Enter, files ticked with the mouse and the space bar, the button pressed, and the error
// boxes it shows. The batch itself is tested in project_batch_test.cpp.
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStyleOptionViewItem>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/format.h"
#include "project/directory_list_box.h"
#include "project/project_folder.h"
#include "project/project_window.h"
#include "tests/project/fake_batch_editor.h"
#include "tests/support/rename_pause.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/user_rights.h"
#include "tests/support/window_test.h"
#include "ui/panel.h"

namespace tabrosa {

using tabrosa::cli::testing::ListFolder;
using tabrosa::cli::testing::ProgramResult;
using tabrosa::cli::testing::ProgramRun;
using tabrosa::cli::testing::ReadBytes;
using tabrosa::cli::testing::RenamePause;
using tabrosa::cli::testing::RunningProgram;
using tabrosa::cli::testing::ScratchFolder;
using tabrosa::cli::testing::SignalNumber;
using tabrosa::cli::testing::StopSignal;
using tabrosa::cli::testing::WithoutRootRights;
using tabrosa::cli::testing::WriteBytes;
using tabrosa::testing::CallsForFile;
using tabrosa::testing::FakeBatchEditor;
namespace fs = std::filesystem;

namespace {

const std::string kUnit = "begin\nx := 1;\nend;\n";

QStringList Texts(const QListWidget& list) {
  QStringList texts;
  for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
  return texts;
}

QStringList Ticked(const QListWidget& list) {
  QStringList texts;
  for (int i = 0; i < list.count(); ++i) {
    if (list.item(i)->checkState() == Qt::Checked) texts << list.item(i)->text();
  }
  return texts;
}

int RowOf(const QListWidget& list, const QString& text) {
  return static_cast<int>(Texts(list).indexOf(text));
}

QPoint CenterOf(const QListWidget& list, int row) {
  return list.visualItemRect(list.item(row)).center();
}

// Where the user clicks to tick an entry: the middle of its tick box.
QPoint TickBoxOf(const QListWidget& list, int row) {
  QStyleOptionViewItem option;
  option.initFrom(list.viewport());
  option.rect = list.visualItemRect(list.item(row));
  option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  option.text = list.item(row)->text();
  return list.style()
      ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list)
      .center();
}

void DoubleClick(QListWidget& list, const QString& entry) {
  const int row = RowOf(list, entry);
  QVERIFY2(row >= 0, qPrintable(entry));
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, CenterOf(list, row));
}

}  // namespace

class ProjectWindowTest : public testing::WindowTest {
  Q_OBJECT

 private:
  // The folder the program was started in:
  //   a.pas  B.PAS  .hidden.pas  notes.txt  Alpha/  x.pas/  zeta/z.pas  .git/
  std::unique_ptr<ScratchFolder> folder_;
  fs::path startFolder_;
  FakeBatchEditor editor_;
  std::unique_ptr<TForm4> form_;

  std::string F() const { return folder_->Path().string(); }
  QString Shown(const std::string& path) const { return QString::fromStdString(path); }
  std::string Output(const std::string& name) const { return tabrosa::OutputFilePath(F(), name); }
  // The file list's names in the order the folder lists them.
  QStringList ListedNames(const std::string& folder) const {
    QStringList names;
    for (const std::string& name : tabrosa::ScanFolder(folder)) names << Shown(name);
    return names;
  }
  void Tick(const QString& name) {
    QListWidget& list = *form_->CheckListBox1;
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, TickBoxOf(list, RowOf(list, name)));
  }
  void TickByKeyboard(const QString& name) {
    QListWidget& list = *form_->CheckListBox1;
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CenterOf(list, RowOf(list, name)));
    QTest::keyClick(&list, Qt::Key_Space);
  }

  void MakeWindows() override {
    startFolder_ = fs::current_path();
    folder_ = std::make_unique<ScratchFolder>();
    const fs::path& f = folder_->Path();
    for (const char* name : {"a.pas", "B.PAS", ".hidden.pas", "notes.txt"})
      WriteBytes(f / name, kUnit);
    for (const char* name : {"zeta", "x.pas", "Alpha", ".git"}) fs::create_directory(f / name);
    WriteBytes(f / "zeta" / "z.pas", kUnit);
    fs::current_path(f);

    editor_ = FakeBatchEditor();
    form_ = std::make_unique<TForm4>(editor_, &editor_);
    form_->ShowError = ErrorRecorder();
  }

  void DestroyWindows() override {
    form_.reset();
    fs::current_path(startFolder_);
    folder_.reset();
  }

 private slots:

  void isLaidOutAsTheProjectWindow() {
    TForm4& form = *form_;
    form.RefillAndShow();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.objectName(), QStringLiteral("Form4"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Project"));

    QCOMPARE(form.DirectoryListBox1->geometry().left(), 0);
    QCOMPARE(form.DirectoryListBox1->width(), 225);
    QCOMPARE(form.DirectoryListBox1->height(), form.height());
    QVERIFY(form.CheckListBox1->geometry().left() > form.DirectoryListBox1->geometry().right());
    QCOMPARE(form.CheckListBox1->height(), form.height());
    QCOMPARE(form.Panel1->width(), 109);
    QCOMPARE(form.Panel1->geometry().right(), form.width() - 1);
    QCOMPARE(form.Panel1->height(), form.height());
    QCOMPARE(form.CheckListBox1->geometry().right() + 1, form.Panel1->geometry().left());
    QCOMPARE(form.Button1->parentWidget(), form.Panel1);
    QCOMPARE(form.Button1->geometry(), QRect(16, 8, 89, 41));
    QCOMPARE(form.Button1->text(), QStringLiteral("Use Tabrosa on checked files"));

    QCOMPARE(form.DirectoryListBox1->visualItemRect(form.DirectoryListBox1->item(0)).height(), 16);
    QCOMPARE(form.CheckListBox1->visualItemRect(form.CheckListBox1->item(0)).height(), 13);

    // The tree keeps its width when the window grows; the splitter changes it.
    form.resize(form.width() + 200, form.height());
    QCOMPARE(form.DirectoryListBox1->width(), 225);
    form.Splitter1->setSizes({300, form.Splitter1->width() - 300});
    QCOMPARE(form.DirectoryListBox1->width(), 300);
  }

  void treeStartsAtTheWorkingFolder() {
    const tabrosa::TDirectoryListBox& tree = *form_->DirectoryListBox1;
    QCOMPARE(tree.Directory(), F());
    QVERIFY(!form_->isVisible());
    QCOMPARE(form_->CheckListBox1->count(), 0);  // until the first refill

    QStringList expected{"/"};
    for (const fs::path& part : folder_->Path().relative_path()) {
      expected << Shown(part.string());
    }
    const int current = static_cast<int>(expected.size()) - 1;
    expected << "Alpha"
             << "x.pas"
             << "zeta";  // sorted, hidden ones left out
    QCOMPARE(Texts(tree), expected);
    QCOMPARE(tree.currentRow(), current);
    QCOMPARE(tree.EntryFolder(0), std::string("/"));
    QCOMPARE(tree.EntryFolder(current), F());
    QCOMPARE(tree.EntryFolder(current + 3), F() + "/zeta");
  }

  void loadProjectListsTheSourceFilesUnticked() {
    form_->RefillAndShow();
    QVERIFY(form_->isVisible());
    QCOMPARE(Texts(*form_->CheckListBox1), ListedNames(F()));
    QCOMPARE(form_->CheckListBox1->count(), 3);  // a.pas, B.PAS, .hidden.pas
    QVERIFY(Ticked(*form_->CheckListBox1).isEmpty());

    // Ticks go on and off, never to a third state; "Load Project" again clears them.
    Tick("a.pas");
    QCOMPARE(Ticked(*form_->CheckListBox1), QStringList{"a.pas"});
    Tick("a.pas");
    QVERIFY(Ticked(*form_->CheckListBox1).isEmpty());
    Tick("B.PAS");
    form_->RefillAndShow();
    QVERIFY(Ticked(*form_->CheckListBox1).isEmpty());
    QVERIFY(form_->isVisible());
  }

  // Folders made or removed since the window was filled show at "Load Project".
  void loadProjectRereadsTheFolderTree() {
    form_->RefillAndShow();
    fs::create_directory(folder_->Path() / "Beta");
    fs::remove(folder_->Path() / "Alpha");
    form_->RefillAndShow();
    const QStringList entries = Texts(*form_->DirectoryListBox1);
    QVERIFY2(entries.contains("Beta") && !entries.contains("Alpha"), qPrintable(entries.join(",")));
    QCOMPARE(form_->DirectoryListBox1->EntryFolder(form_->DirectoryListBox1->currentRow()), F());
  }

  void buttonFormatsTheTickedFilesIntoTheOutputFolder() {
    form_->RefillAndShow();
    Tick("a.pas");
    TickByKeyboard("B.PAS");
    QCOMPARE(Ticked(*form_->CheckListBox1).size(), 2);

    QTest::mouseClick(form_->Button1, Qt::LeftButton);

    QCOMPARE(errors_, QStringList());
    QCOMPARE(ListFolder(tabrosa::OutputFolderPath(F())), "B.PAS\na.pas\n");
    QCOMPARE(ReadBytes(Output("a.pas")), FormatText(kUnit, StoredKeywordLists()));
    QCOMPARE(ReadBytes(Output("B.PAS")), FormatText(kUnit, StoredKeywordLists()));
    QCOMPARE(ReadBytes(folder_->Path() / "a.pas"), kUnit);
    // The editor worked on the ticked files in list order and ends with the last one.
    std::vector<std::string> calls;
    for (const QString& name : Ticked(*form_->CheckListBox1)) {
      for (const std::string& call : CallsForFile(name.toStdString(), 3)) calls.push_back(call);
    }
    QCOMPARE(editor_.calls, calls);
    QCOMPARE(editor_.panels.at(2), Ticked(*form_->CheckListBox1).last().toStdString());
    // The window stays open with its ticks.
    QVERIFY(form_->isVisible());
    QCOMPARE(Ticked(*form_->CheckListBox1).size(), 2);
  }

  void buttonWithNothingTickedOnlyCreatesTheOutputFolder() {
    form_->RefillAndShow();
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QVERIFY(fs::is_directory(tabrosa::OutputFolderPath(F())));
    QCOMPARE(ListFolder(tabrosa::OutputFolderPath(F())), "");
    QVERIFY(editor_.calls.empty());
    QCOMPARE(errors_, QStringList());
  }

  void openingAFolderMakesItCurrentAndRefillsTheList() {
    form_->RefillAndShow();
    tabrosa::TDirectoryListBox& tree = *form_->DirectoryListBox1;
    Tick("a.pas");

    DoubleClick(tree, "zeta");
    QCOMPARE(tree.Directory(), F() + "/zeta");
    QCOMPARE(Texts(tree).last(), QStringLiteral("zeta"));
    QCOMPARE(tree.currentRow(), tree.count() - 1);
    QCOMPARE(Texts(*form_->CheckListBox1), QStringList{"z.pas"});

    // Opening the current folder changes nothing: the ticks stay.
    Tick("z.pas");
    DoubleClick(tree, "zeta");
    QCOMPARE(Ticked(*form_->CheckListBox1), QStringList{"z.pas"});

    // Up to the folder above with the keyboard; the list is refilled, every tick cleared.
    tree.setFocus();
    QTest::keyClick(&tree, Qt::Key_Up);
    QTest::keyClick(&tree, Qt::Key_Return);
    QCOMPARE(tree.Directory(), F());
    QCOMPARE(Texts(*form_->CheckListBox1), ListedNames(F()));
    QVERIFY(Ticked(*form_->CheckListBox1).isEmpty());

    // The button works on the folder now current.
    DoubleClick(tree, "zeta");
    Tick("z.pas");
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QCOMPARE(ReadBytes(F() + "/zeta/Tabrosa/z.pas"), FormatText(kUnit, StoredKeywordLists()));
    QVERIFY(!fs::exists(tabrosa::OutputFolderPath(F())));
  }

  void aFolderThatCannotBeEnteredIsRefused() {
    form_->RefillAndShow();
    Tick("a.pas");
    fs::remove(folder_->Path() / "Alpha");
    errorsExpected_ = true;

    DoubleClick(*form_->DirectoryListBox1, "Alpha");

    QCOMPARE(errors_.size(), 1);
    QVERIFY2(errors_[0].contains(Shown(F() + "/Alpha")), qPrintable(errors_[0]));
    QVERIFY2(errors_[0].contains("No such file or directory"), qPrintable(errors_[0]));
    QCOMPARE(form_->DirectoryListBox1->Directory(), F());
    QCOMPARE(Ticked(*form_->CheckListBox1), QStringList{"a.pas"});
  }

  // A ticked file deleted after the list was filled: an error box names it, the files
  // before it have their results, the ones after it are not processed.
  void aFileThatCannotBeReadStopsTheBatchWithAnErrorBox() {
    form_->RefillAndShow();
    const QStringList names = Texts(*form_->CheckListBox1);
    for (const QString& name : names) Tick(name);
    fs::remove(folder_->Path() / names[1].toStdString());
    errorsExpected_ = true;

    QTest::mouseClick(form_->Button1, Qt::LeftButton);

    const std::string missing = F() + "/" + names[1].toStdString();
    QCOMPARE(
        errors_,
        QStringList{
            QStringLiteral("Cannot read '%1': No such file or directory").arg(Shown(missing))});
    QVERIFY(fs::exists(Output(names[0].toStdString())));
    QVERIFY(!fs::exists(Output(names[2].toStdString())));
    QCOMPARE(editor_.text, FormatText(kUnit, StoredKeywordLists()));
  }

  // The output folder cannot be made in a read-only folder: the error box gives the reason
  // the system gave for that. Run with the rights of "nobody" when the tests run as root.
  void aReadOnlyFolderGivesTheRealReason() {
    form_->RefillAndShow();
    Tick("a.pas");
    fs::permissions(folder_->Path(), fs::perms(0555));
    errorsExpected_ = true;
    {
      const WithoutRootRights nobody;
      QTest::mouseClick(form_->Button1, Qt::LeftButton);
    }
    fs::permissions(folder_->Path(), fs::perms(0755));
    QCOMPARE(errors_, QStringList{QStringLiteral("Cannot create folder '%1': Permission denied")
                                      .arg(Shown(tabrosa::OutputFolderPath(F())))});
  }

  // A signal that ends the program while the batch writes a result: the temporary file is
  // removed and the program ends as that signal ends it. The window runs as a program of its
  // own, stopped by a preloaded library when a temporary file is complete.
  void aSignalWhileWritingLeavesNoTemporaryFile() {
    RenamePause pause;
    ProgramRun run;
    run.program = TABROSA_PROJECT_WINDOW_CHILD;
    run.environment = {"QT_QPA_PLATFORM=offscreen"};
    pause.Prepare(run);
    RunningProgram window(run);
    pause.ProgramStarted();
    const bool paused = pause.AwaitPause();
    if (paused) {
      QVERIFY(ListFolder(tabrosa::OutputFolderPath(F())).find(".tabrosa-") != std::string::npos);
      QVERIFY(window.Send(StopSignal::kTerminate));
    }
    const ProgramResult result = window.Wait();

    QVERIFY2(paused, "the window never came to write a result");
    QCOMPARE(result.signal, SignalNumber(StopSignal::kTerminate));
    QCOMPARE(ListFolder(tabrosa::OutputFolderPath(F())), std::string());
  }

  // "Tabrosa" as a link: the error box says nothing was written. Where else the link may lead
  // is the batch's concern.
  void refusesAnOutputFolderThatIsALink() {
    WriteBytes(folder_->Path() / "Alpha" / "a.pas", "elsewhere");
    fs::create_directory_symlink(".", folder_->Path() / "Tabrosa");
    form_->RefillAndShow();
    Tick("a.pas");
    errorsExpected_ = true;

    QTest::mouseClick(form_->Button1, Qt::LeftButton);

    QCOMPARE(errors_,
             QStringList{QStringLiteral("Cannot write into '%1': It is a symbolic link, not a "
                                        "folder of its own; nothing was written")
                             .arg(Shown(tabrosa::OutputFolderPath(F())))});
    QVERIFY(editor_.calls.empty());
    QCOMPARE(ReadBytes(folder_->Path() / "a.pas"), kUnit);
    QCOMPARE(ReadBytes(folder_->Path() / "Alpha" / "a.pas"), std::string("elsewhere"));
  }
};

}  // namespace tabrosa

QTEST_MAIN(tabrosa::ProjectWindowTest)
#include "project_window_test.moc"
