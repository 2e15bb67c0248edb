#include "app/tform1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "app/command_runner.h"
#include "app/file_drops.h"
#include "app/forms.h"
#include "app/memo_keys.h"
#include "app/sample_text.h"
#include "app/status_bar.h"
#include "app/tform2.h"
#include "project/project_window.h"
#include "ui/busy_work.h"
#include "ui/error_box.h"
#include "ui/info_form.h"
#include "ui/pixel_font.h"
#include "ui/window_placement.h"

namespace tabrosa {

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent), Memo(new QPlainTextEdit(this)), MemoLines(*Memo) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Tabrosa"));
  SetOuterGeometry(*this, QRect(166, 93, 870, 600));
  CreateMemo();
  CreateMenus();
  CreateStatusBar();
  CreateDialogs();
  new TFileDrops(*this, {Memo->viewport()}, [this](const QList<QUrl>& urls) {
    RunWhenIdle(*this, [this, urls] { OpenDroppedFiles(urls); });
  });
}

TForm1::~TForm1() = default;

void TForm1::CreateMemo() {
  Memo->setObjectName(QStringLiteral("Memo"));
  Memo->setAccessibleName(QStringLiteral("Source text"));
  Memo->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 13));
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setTabChangesFocus(true);
  Memo->setPlainText(SampleText());
  // The sample is no edit of the user's: nothing asks before it is replaced.
  Memo->document()->setModified(false);
  new TMemoKeys(
      *Memo,
      [this](int key, Qt::KeyboardModifiers modifiers) {
        RunCommand([&] { MemoKeyUp(key, modifiers); }, Dialogs.ShowError);
      },
      [this](bool forward) { focusNextPrevChild(forward); });
  setCentralWidget(Memo);
}

void TForm1::CreateMenus() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

  Date1 = MainMenu1->addMenu(QStringLiteral("Files"));
  Laden1 = AddCommand(Date1, QStringLiteral("Load"), [this] { Laden1Click(); });
  Speichern1 = AddCommand(Date1, QStringLiteral("Save"), [this] { Speichern1Click(); });
  LadeProjekt1 = AddCommand(Date1, QStringLiteral("Load Project"), [this] { LadeProjekt1Click(); });
  N1 = Date1->addSeparator();
  Beenden1 = AddCommand(Date1, QStringLiteral("Exit"), [this] { close(); });

  Bearbeiten1 = MainMenu1->addMenu(QStringLiteral("Commands"));
  Quelltextstrukturieren1 = AddCommand(Bearbeiten1, QStringLiteral("Sourcecode formatting"),
                                       [this] { Quelltextstrukturieren1Click(); });
  N4 = Bearbeiten1->addSeparator();
  QuelltextInformationen1 = AddCommand(Bearbeiten1, QStringLiteral("Sourcecode information"),
                                       [this] { QuelltextInformationen1Click(); });

  Optionen1 = MainMenu1->addMenu(QStringLiteral("Options"));
  Optionen2 = AddCommand(Optionen1, QStringLiteral("Functions"), [this] { Optionen2Click(); });

  N2 = MainMenu1->addMenu(QStringLiteral("?"));
  N3 = AddCommand(N2, QStringLiteral("?"), [this] { N3Click(); });
}

QAction* TForm1::AddCommand(QMenu* menu, const QString& caption, std::function<void()> command) {
  QAction* action = menu->addAction(caption);
  // Chosen during a long command (by a screen reader's action), it runs after that one.
  connect(action, &QAction::triggered, this, [this, command = std::move(command)] {
    RunWhenIdle(*this, [this, command] { RunCommand(command, Dialogs.ShowError); });
  });
  return action;
}

void TForm1::CreateStatusBar() {
  StatusBar1 = new TStatusBar({100, 100, 50}, this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
  StatusBar1->setFixedHeight(19);
  StatusBar1->SetPanelDescriptions(
      {QStringLiteral("Line in work"), QStringLiteral("Lines"), QStringLiteral("File")});
  setStatusBar(StatusBar1);
}

void TForm1::CreateDialogs() {
  // No filter, extension, folder or title of their own. The open dialog takes any name typed
  // (a missing file fails the load), and the save dialog replaces a file without asking.
  OpenDialog1 = new QFileDialog(this);
  OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
  OpenDialog1->setFileMode(QFileDialog::AnyFile);
  SaveDialog1 = new QFileDialog(this);
  SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
  SaveDialog1->setFileMode(QFileDialog::AnyFile);
  SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);

  Dialogs.OpenFileName = [this] { return RunFileDialog(*OpenDialog1); };
  Dialogs.SaveFileName = [this] { return RunFileDialog(*SaveDialog1); };
  Dialogs.ShowError = [this](const QString& message) { ShowErrorBox(this, message); };
  Dialogs.AskSaveChanges = [this] { return AskSaveChangesBox(this); };
  Dialogs.OfferSaveAsUtf8 = [this](const QString& problem) {
    return OfferSaveAsUtf8Box(this, problem);
  };
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!MaybeSave()) {
    event->ignore();
    return;
  }
  // The main window's close ends the program, whatever other windows are open.
  event->accept();
  QCoreApplication::exit(0);
}

void TForm1::MemoKeyUp(int key, Qt::KeyboardModifiers shift) {
  const auto held = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (key == Qt::Key_A && held == Qt::ControlModifier) Memo->selectAll();
}

void TForm1::LadeProjekt1Click() {
  Form4->RefillAndShow();
}

void TForm1::Quelltextstrukturieren1Click() {
  // The menu that chose the command is closed, but the window system learns of it only from
  // the event loop, which the pass holds: hand it over now, and draw the window without the
  // menu before the pass starts.
  const TBusyWork busy;
  TBusyWork::AnswerEvents();
  repaint();
  Button1Click();
}

void TForm1::Optionen2Click() {
  ShowModeless(*Form2);
}

void TForm1::N3Click() {
  ShowModeless(*InfoForm);
}

}  // namespace tabrosa
