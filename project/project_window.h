// TForm4: the Project window. The folder tree on the left, beside it the .pas files of the
// tree's current folder each with a tick box, and on the right the button that formats every
// ticked file into the folder's subfolder "Tabrosa" in the main window's editor. A modeless
// window; closing it only hides it.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "project/project_batch.h"
#include "ui/tick_list.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSplitter;

namespace tabrosa {

class TDirectoryListBox;
class TPanel;

// What the status line under the button says as a batch of `ticked` files starts, when it has
// written them all, and when it stopped after `written` of them.
QString BatchStartedText(int ticked);
QString BatchDoneText(int written);
QString BatchStoppedText(int written, int ticked);

class TForm4 : public QWidget {
  Q_OBJECT

 public:
  // `editor` is the main window's editor the batch formats each file in; `progress`, when
  // given, is told each file loaded into it.
  explicit TForm4(BatchEditor& editor, BatchProgress* progress = nullptr,
                  QWidget* parent = nullptr);

  TDirectoryListBox* DirectoryListBox1;
  TPanel* Panel1;
  QPushButton* Button1;
  // Under the button: the batch's start and end, in words that screen readers announce.
  QLabel* BatchStatus;
  TTickList* CheckListBox1;
  QSplitter* Splitter1;

  // The tree's change event: refills the file list.
  void DirectoryListBox1Change();
  // Runs the batch over the ticked files of the tree's current folder.
  void Button1Click();
  // The main window's "Load Project": reads the folder tree again, refills the file list
  // (every tick cleared), then shows the window, or brings it to the front; returns at once.
  void RefillAndShow();

  // The file list as the batch takes it: each name (as the folder holds it) with its tick.
  std::vector<BatchEntry> Entries() const;

  // Shows a failure's message in an error box; tests put in their own.
  std::function<void(const QString& message)> ShowError;
  // Asked before a batch with ticked files replaces the editor's text; false cancels the batch
  // before anything is done. Unset, the batch always runs.
  std::function<bool()> MayReplaceEditorText;

 private:
  // The constructor's steps: the window itself, then each of its parts, then their places.
  void SetUpWindow();
  void SetUpFolderTree();
  void SetUpButtonPanel();
  void SetUpFileList();
  void LayOutPanes();

  void RefillFileList();

  BatchEditor& editor_;
  BatchProgress* progress_;
};

}  // namespace tabrosa
