// The Options window: the formatter's two keyword lists, shown for reading. The list boxes
// hold the only copy of the lists; the formatter reads them from here at every use.
#pragma once

#include <QWidget>

class QGroupBox;
class QListWidget;

namespace tabrosa {

class TForm2 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent = nullptr);

  QGroupBox* GroupBox1;   // "Words which start a section:"
  QGroupBox* GroupBox2;   // "Words which exit a section:"
  QListWidget* ListBox1;  // the start words, in their fixed order
  QListWidget* ListBox2;  // the end words
};

}  // namespace tabrosa
