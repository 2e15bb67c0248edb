// A list whose entries each have a tick box, as the Project window's file list. A click on the
// box or Space ticks and unticks the current entry. Screen readers see every entry as a list
// item that can be ticked, whether it is, and whose default action toggles the tick (see
// tick_list_accessible.h).
#pragma once

#include <QListWidget>

namespace tabrosa {

class TTickList : public QListWidget {
  Q_OBJECT

 public:
  explicit TTickList(QWidget* parent = nullptr);

  // Adds an entry, unticked.
  QListWidgetItem* AddEntry(const QString& text);
  bool IsTicked(int row) const;
  // Ticks or unticks entry `row`, as a click on its box does.
  void Toggle(int row);
};

}  // namespace tabrosa
