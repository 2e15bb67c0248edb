// TDirectoryListBox: the Project window's folder tree, as a list. It shows the root "/", one
// entry for each folder down the path, the current folder, and below it the current folder's
// subfolders in sorted order (hidden ones, whose names start with ".", left out). Opening an
// entry (double-click, or Enter on the selected entry) makes that folder the current one and
// raises Change; opening the current folder changes nothing. A folder that cannot be entered
// is refused with a message, and everything stays as it was.
#pragma once

#include <QListWidget>
#include <QString>
#include <functional>
#include <string>

namespace tabrosa {

class TDirectoryListBox : public QListWidget {
  Q_OBJECT

 public:
  static constexpr int kEntryHeight = 16;

  // Starts at `folder`, without raising Change.
  explicit TDirectoryListBox(const std::string& folder, QWidget* parent = nullptr);

  // The current folder: a full path without a trailing "/" (the root is "/"), as the bytes
  // the file system holds.
  const std::string& Directory() const { return directory_; }
  // Makes `folder` the current folder, as opening its entry does. Answers whether it could be
  // entered; when not, the message has been shown and nothing changed.
  bool SetDirectory(const std::string& folder);
  // The folder entry `row` stands for.
  std::string EntryFolder(int row) const;
  // Opens entry `row`, as a double-click on it does.
  void OpenEntry(int row);
  // Reads the current folder's subfolders again, for folders made or removed since; the
  // current folder stays and Change is not raised.
  void Reread() { Fill(); }

  // Shows why a folder cannot be entered; the Project window puts in its own.
  std::function<void(const QString& message)> ShowError;

 signals:
  void Change();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void Fill();
  void AddEntry(const std::string& folder, const std::string& label, int level, bool open);

  std::string directory_;
};

}  // namespace tabrosa
