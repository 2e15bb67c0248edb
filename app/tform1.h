// The main window: the editor with the text every command works on, the menu that reaches
// all commands and windows, and the status bar with the formatter's progress and the file
// last loaded.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QUrl>
#include <functional>

#include "app/memo_lines.h"
#include "app/repaint_pacer.h"
#include "app/user_dialogs.h"

class QAction;
class QFileDialog;
class QMenu;
class QMenuBar;
class QPlainTextEdit;

namespace tabrosa {
class TStatusBar;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  QPlainTextEdit* Memo = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  QMenu* Date1 = nullptr;  // "Files"
  QAction* Beenden1 = nullptr;
  QAction* Laden1 = nullptr;
  QAction* Speichern1 = nullptr;
  QAction* N1 = nullptr;
  QMenu* N2 = nullptr;           // "?"
  QMenu* Bearbeiten1 = nullptr;  // "Commands"
  QAction* Quelltextstrukturieren1 = nullptr;
  QMenu* Optionen1 = nullptr;  // "Options"
  QAction* Optionen2 = nullptr;
  QAction* N3 = nullptr;
  QFileDialog* OpenDialog1 = nullptr;
  QFileDialog* SaveDialog1 = nullptr;
  QAction* N4 = nullptr;
  QAction* QuelltextInformationen1 = nullptr;
  QAction* LadeProjekt1 = nullptr;
  TStatusBar* StatusBar1 = nullptr;  // 0: formatting progress, 1: line count, 2: file name

  // The editor's text as a list of lines.
  TMemoLines MemoLines;
  // How the commands ask for file names and report failures.
  TUserDialogs Dialogs;
  // How often a long format draws the window; a test sets 0 to see every chance to draw.
  qint64 RepaintIntervalMs = kRepaintIntervalMs;

  // The formatting pass: re-indents the editor's text.
  void Button1Click();

  // Loads a file named from outside the menu (the command line, a drop) exactly as "Load"
  // does. A failure shows in an error box.
  void OpenFile(const QString& path);
  // Opens the first of the files dropped on the window; the others are not opened.
  void OpenDroppedFiles(const QList<QUrl>& urls);

  // Whether the editor's text may be replaced or dropped now: it holds no unsaved edits, or
  // the user has saved them or let them go ("Save the changes?"). Cancel answers false, as
  // does a save that was cancelled or failed.
  bool MaybeSave();

  void MemoKeyUp(int key, Qt::KeyboardModifiers shift);
  void Laden1Click();
  void Speichern1Click();
  void LadeProjekt1Click();
  void Quelltextstrukturieren1Click();
  void QuelltextInformationen1Click();
  void Optionen2Click();
  void N3Click();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateMemo();
  void CreateMenus();
  void CreateStatusBar();
  void CreateDialogs();
  // Reads the file, then asks about unsaved edits, then puts the file into the editor and its
  // name and line count into the status bar. A file that cannot be read changes nothing and
  // asks nothing; the failure is thrown (TCommandFailure).
  void LoadFile(const QString& path);
  // Asks for a file name and writes the text there; false when cancelled or failed.
  bool SaveText();
  // A menu item whose command runs through RunCommand.
  QAction* AddCommand(QMenu* menu, const QString& caption, std::function<void()> command);
};

}  // namespace tabrosa
