#include "project/directory_list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>
#include <vector>

#include "fileio/file_io.h"
#include "fileio/file_status.h"
#include "fileio/folder_listing.h"
#include "fileio/join_path.h"
#include "fileio/path_names.h"
#include "fileio/path_separators.h"
#include "project/list_entry_delegate.h"
#include "ui/file_names.h"

namespace tabrosa {

namespace {

constexpr int kIndentStep = 8;
// Must differ from TListEntryDelegate::IndentLevelRole, which is Qt::UserRole + 1, as both are
// stored on the same entry.
constexpr int kFolderRole = Qt::UserRole;

// How much of a full path is its root: "/"; on Windows a drive's "C:\" or a share's
// "\\server\share\" (a full path elsewhere never starts with a drive letter).
std::size_t RootLength(std::string_view path) {
  const auto separatorAt = [&](std::size_t i) {
    return i < path.size() && IsPathSeparator(path[i]);
  };
  const bool drive = path.size() >= 2 && path[1] == ':' &&
                     ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  if (drive) return separatorAt(2) ? 3 : 2;
  if (IsPathSeparator('\\') && separatorAt(0) && separatorAt(1)) {
    // Server and share, each ended by its separator.
    std::size_t end = 2;
    for (int name = 0; name < 2; ++name) {
      while (end < path.size() && !IsPathSeparator(path[end])) ++end;
      if (end < path.size()) ++end;
    }
    return end;
  }
  return separatorAt(0) ? 1 : 0;
}

// A full, clean path without a trailing separator, except for the root itself.
std::string NormalFolder(const std::string& folder) {
  std::string normal = AbsolutePath(folder);
  const std::size_t root = RootLength(normal);
  while (normal.size() > std::max<std::size_t>(root, 1) && IsPathSeparator(normal.back()))
    normal.pop_back();
  return normal.empty() ? "/" : normal;
}

// ASCII letters compared without case, then the bytes themselves, so the order is fixed.
bool FolderNameLess(const std::string& a, const std::string& b) {
  const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  const bool less = std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) < lower(y); });
  const bool greater = std::lexicographical_compare(
      b.begin(), b.end(), a.begin(), a.end(), [&](char x, char y) { return lower(x) < lower(y); });
  // "a" and "A" tie without case, so the bytes decide and "A" comes first. Only identical names
  // compare equal.
  return less || (!greater && a < b);
}

// The folders in `folder`, links to folders included, hidden ones left out.
std::vector<std::string> SortedSubfolders(const std::string& folder) {
  std::vector<std::string> names;
  std::vector<FolderEntry> entries;
  (void)ListFolder(folder, entries);  // an unreadable folder simply shows no subfolders
  for (FolderEntry& entry : entries) {
    if (entry.hidden) continue;
    const EntryKind kind =
        entry.kind == EntryKind::kLink ? KindBehindLink(JoinPath(folder, entry.name)) : entry.kind;
    if (kind == EntryKind::kFolder) names.push_back(std::move(entry.name));
  }
  std::sort(names.begin(), names.end(), FolderNameLess);
  return names;
}

QString Shown(const std::string& bytes) {
  return ShownName(bytes);
}

}  // namespace

TDirectoryListBox::TDirectoryListBox(const std::string& folder, QWidget* parent)
    : QListWidget(parent), directory_(NormalFolder(folder)) {
  setItemDelegate(new TListEntryDelegate(kEntryHeight, kIndentStep, this));
  setUniformItemSizes(true);
  Fill();
}

bool TDirectoryListBox::SetDirectory(const std::string& folder) {
  const std::string normal = NormalFolder(folder);
  if (normal == directory_) return true;
  std::vector<FolderEntry> entries;
  // Listing the folder tests whether it can be entered before anything changes; the entries
  // themselves are not used, as Fill reads them again.
  if (IoResult listed = ListFolder(normal, entries); !listed.Ok()) {
    if (ShowError) {
      ShowError(Shown(FileProblemMessage("Cannot open folder", normal, listed.Reason())));
    }
    return false;
  }
  // Fill reads directory_, so it is set first; Change comes last, so that its receivers find the
  // new folder and list in place.
  directory_ = normal;
  Fill();
  emit Change();
  return true;
}

std::string TDirectoryListBox::EntryFolder(int row) const {
  const QListWidgetItem* entry = item(row);
  // A row outside the list has no item and gives an empty string.
  return entry ? entry->data(kFolderRole).toByteArray().toStdString() : std::string();
}

void TDirectoryListBox::OpenEntry(int row) {
  // Row -1 arrives here when no entry is current or a double-click hits empty space.
  if (row < 0 || row >= count()) return;
  SetDirectory(EntryFolder(row));
}

void TDirectoryListBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    OpenEntry(currentRow());
    return;
  }
  QListWidget::keyPressEvent(event);
}

void TDirectoryListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  const QListWidgetItem* entry = itemAt(event->position().toPoint());
  // The row is taken before the base class handles the event, because slots it calls might alter
  // the list.
  const int row = entry ? this->row(entry) : -1;
  QListWidget::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton) OpenEntry(row);
}

void TDirectoryListBox::Fill() {
  clear();
  // The root, then each folder down to the current one.
  std::string path = directory_.substr(0, std::max<std::size_t>(RootLength(directory_), 1));
  AddEntry(path, path, 0, true);
  int level = 0;
  for (const std::string_view name : PathNames(std::string_view(directory_).substr(path.size()))) {
    path = JoinPath(path, name);
    AddEntry(path, std::string(name), ++level, true);
  }
  const int currentRow = count() - 1;
  for (const std::string& name : SortedSubfolders(directory_)) {
    AddEntry(JoinPath(directory_, name), name, level + 1, false);
  }
  setCurrentRow(currentRow);
}

void TDirectoryListBox::AddEntry(const std::string& folder, const std::string& label, int level,
                                 bool open) {
  // Given the list as its parent, the item is appended to it and owned by it.
  auto* entry = new QListWidgetItem(
      style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon), Shown(label),
      this);
  entry->setData(kFolderRole, QByteArray::fromStdString(folder));
  entry->setData(TListEntryDelegate::IndentLevelRole, level);
  // The indentation that shows the depth to the eye, told to screen readers.
  entry->setData(Qt::AccessibleDescriptionRole, QStringLiteral("Level %1").arg(level));
}

}  // namespace tabrosa
