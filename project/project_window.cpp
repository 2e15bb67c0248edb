/*
 * Shows a folder tree, that folder's source files with tick boxes, and a button that runs the
 * batch over them. A change in the tree rescans the folder and rebuilds the list, and a click
 * turns the list back into batch entries and passes them to RunProjectBatch on the window's own
 * thread. The status line and, after a failure, an error box then tell how it ended.
 */
#include "project/project_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <algorithm>
#include <exception>

#include "fileio/file_status.h"
#include "project/directory_list_box.h"
#include "project/list_entry_delegate.h"
#include "project/project_folder.h"
#include "project/wrapping_button.h"
#include "ui/busy_work.h"
#include "ui/error_box.h"
#include "ui/file_names.h"
#include "ui/panel.h"
#include "ui/pixel_font.h"
#include "ui/tick_list.h"
#include "ui/window_placement.h"

namespace tabrosa {

namespace {

constexpr int kTreeWidth = 225;
constexpr int kFileEntryHeight = 13;
constexpr int kPanelWidth = 109;
constexpr int kSplitterWidth = 3;
// Holds the name's raw bytes; the entry's visible text has been through Shown and may not lead
// back to the file.
constexpr int kNameRole = Qt::UserRole;

QString Shown(const std::string& bytes) {
  return ShownName(bytes);
}

QString Files(int count) {
  return count == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(count);
}

// Names the file with the system's own separators, as the main window's messages do.
QString FailureMessage(const BatchFailure& failure) {
  const std::string path = NativePath(failure.path);
  switch (failure.kind) {
    case BatchFailureKind::OutputFolderRefused:
      return Shown(
          FileProblemMessage("Cannot write into", path, failure.reason + "; nothing was written"));
    case BatchFailureKind::CannotCreateOutputFolder:
      return Shown(FileProblemMessage("Cannot create folder", path, failure.reason));
    case BatchFailureKind::CannotRead:
      return Shown(FileProblemMessage("Cannot read", path, failure.reason));
    case BatchFailureKind::CannotFormat:
      return Shown(FileProblemMessage("Cannot format", path, failure.reason));
    case BatchFailureKind::CannotWrite:
      break;
  }
  return Shown(FileProblemMessage("Cannot write", path, failure.reason));
}

}  // namespace

QString BatchStartedText(int ticked) {
  return QStringLiteral("Formatting %1 ...").arg(Files(ticked));
}

QString BatchDoneText(int written) {
  return QStringLiteral("Done: %1 formatted into \"Tabrosa\".").arg(Files(written));
}

QString BatchStoppedText(int written, int ticked) {
  return QStringLiteral("Stopped: %1 of %2 formatted.").arg(written).arg(Files(ticked));
}

TForm4::TForm4(BatchEditor& editor, BatchProgress* progress, QWidget* parent)
    : QWidget(parent, Qt::Window),
      DirectoryListBox1(new TDirectoryListBox(WorkingFolder())),
      Panel1(new TPanel),
      Button1(new TWrappingButton(QStringLiteral("Use Tabrosa on checked files"), Panel1)),
      BatchStatus(new QLabel(Panel1)),
      CheckListBox1(new TTickList),
      Splitter1(new QSplitter(Qt::Horizontal)),
      editor_(editor),
      progress_(progress) {
  // SetUpWindow comes first because it sets the window's size, from which LayOutPanes later works
  // out the pane widths.
  SetUpWindow();
  SetUpFolderTree();
  SetUpButtonPanel();
  SetUpFileList();
  LayOutPanes();
}

void TForm4::SetUpWindow() {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(QStringLiteral("Project"));
  // Closing this window, even as the last one open, does not end the program.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
  SetOuterGeometry(*this, QRect(359, 201, 685, 417));
  ShowError = [this](const QString& message) { ShowErrorBox(this, message); };
}

void TForm4::SetUpFolderTree() {
  DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
  DirectoryListBox1->setAccessibleName(QStringLiteral("Folders"));
  // Goes through the member at call time, so a ShowError replaced later is used for the tree's
  // messages too.
  DirectoryListBox1->ShowError = [this](const QString& message) { ShowError(message); };
  connect(DirectoryListBox1, &TDirectoryListBox::Change, this, &TForm4::DirectoryListBox1Change);
}

void TForm4::SetUpButtonPanel() {
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFixedWidth(kPanelWidth);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(16, 8, 89, 41);
  // Below the button: what the last batch did.
  BatchStatus->setObjectName(QStringLiteral("BatchStatus"));
  // Lines up with the button: both end at x = 105 (8 + 97 and 16 + 89), and the top leaves 8
  // pixels below the button's end at 49.
  BatchStatus->setGeometry(8, 57, kPanelWidth - 12, 80);
  BatchStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  BatchStatus->setWordWrap(true);
  // Pressed during a long command (by a screen reader's action), the batch runs after it.
  connect(Button1, &QPushButton::clicked, this,
          [this] { RunWhenIdle(*this, [this] { Button1Click(); }); });
}

void TForm4::SetUpFileList() {
  CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
  CheckListBox1->setAccessibleName(QStringLiteral("Source files"));
  CheckListBox1->setItemDelegate(new TListEntryDelegate(kFileEntryHeight, 0, CheckListBox1));
  CheckListBox1->setUniformItemSizes(true);
  // setStyle does not take ownership, so the style is made a child of the list, which deletes it.
  // The size passed is 13 - 2 = 11.
  auto* tickBoxes = new TTickBoxSizeStyle(kFileEntryHeight - 2);
  tickBoxes->setParent(CheckListBox1);
  CheckListBox1->setStyle(tickBoxes);
}

void TForm4::LayOutPanes() {
  // The tree keeps its width when the window is resized; the file list takes the rest.
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->setHandleWidth(kSplitterWidth);
  Splitter1->setChildrenCollapsible(false);
  Splitter1->addWidget(DirectoryListBox1);
  Splitter1->addWidget(CheckListBox1);
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  // The list gets what the other parts leave: at an inner width of 685, 685 - 225 - 3 - 109 = 348.
  Splitter1->setSizes({kTreeWidth, width() - kTreeWidth - kSplitterWidth - kPanelWidth});

  // The layout makes the splitter and the panel children of this window, which then owns them.
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Splitter1, 1);
  layout->addWidget(Panel1);
}

void TForm4::DirectoryListBox1Change() {
  RefillFileList();
}

void TForm4::RefillAndShow() {
  // Comes before the refill, which scans the folder the tree stands on at that moment.
  DirectoryListBox1->Reread();
  RefillFileList();
  // show() alone would leave a minimized window minimized.
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void TForm4::RefillFileList() {
  // Deletes the old entries and with them their ticks.
  CheckListBox1->clear();
  for (const std::string& name : ScanFolder(DirectoryListBox1->Directory())) {
    QListWidgetItem* entry = CheckListBox1->AddEntry(Shown(name));
    entry->setData(kNameRole, QByteArray::fromStdString(name));
  }
}

std::vector<BatchEntry> TForm4::Entries() const {
  std::vector<BatchEntry> entries;
  entries.reserve(static_cast<std::size_t>(CheckListBox1->count()));
  for (int i = 0; i < CheckListBox1->count(); ++i) {
    const QListWidgetItem* entry = CheckListBox1->item(i);
    // Undoes what RefillFileList stored, giving back the exact bytes of the name.
    entries.push_back(BatchEntry{entry->data(kNameRole).toByteArray().toStdString(),
                                 entry->checkState() == Qt::Checked});
  }
  return entries;
}

void TForm4::Button1Click() {
  // A copy taken before the question and the batch, so later changes to the list do not alter what
  // is formatted.
  const std::vector<BatchEntry> entries = Entries();
  const auto ticked = std::count_if(entries.begin(), entries.end(),
                                    [](const BatchEntry& entry) { return entry.ticked; });
  // With nothing ticked the editor's text is not at stake, so the question is skipped, yet the
  // batch still runs and tries to make the output folder.
  if (ticked > 0 && MayReplaceEditorText && !MayReplaceEditorText()) return;

  // Declared outside the block so that the busy mark and wait cursor end before the error box
  // opens.
  QString problem;
  // If the third of five ticked files fails, this is 2 and the status line reads "Stopped: 2 of 5
  // files formatted."
  int written = 0;
  {
    const TBusyWork busy;
    const TWaitCursor wait;
    BatchStatus->setText(BatchStartedText(static_cast<int>(ticked)));
    // The folder as the batch started: the tree may be read again meanwhile.
    const std::string folder = DirectoryListBox1->Directory();
    try {
      if (const auto failure =
              RunProjectBatch(folder, entries, editor_, progress_,
                              [&](const std::string&, const IoResult&) { ++written; })) {
        problem = FailureMessage(*failure);
      }
    } catch (const std::exception& error) {
      // The editor's own failure ends the batch like a file's.
      problem = QString::fromLocal8Bit(error.what());
    }
  }
  // The end is told in the status line, which screen readers hear; only a failure has a box.
  BatchStatus->setText(problem.isEmpty() ? BatchDoneText(written)
                                         : BatchStoppedText(written, static_cast<int>(ticked)));
  if (!problem.isEmpty()) ShowError(problem);
}

}  // namespace tabrosa
