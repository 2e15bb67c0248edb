// The Options window: the formatter's two keyword lists, shown for reading, and the line
// breaks that saving writes. The list boxes hold the only copy of the lists; the formatter
// reads them from here at every use, as saving reads the line breaks.
#pragma once

#include <QWidget>

#include "textfile/line_break.h"

class QGroupBox;
class QListWidget;
class QRadioButton;

namespace tabrosa {

class TForm2 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent = nullptr);

  QGroupBox* GroupBox1;   // "Words which start a section:"
  QGroupBox* GroupBox2;   // "Words which exit a section:"
  QListWidget* ListBox1;  // the start words, in their fixed order
  QListWidget* ListBox2;  // the end words

  // "Line breaks when saving", remembered between runs.
  QGroupBox* SaveLineBreaksBox;
  QRadioButton* SaveCrLf;
  QRadioButton* SaveAsLoaded;
  QRadioButton* SaveLf;

  EolChoice SaveLineBreaks() const;

 private:
  void CreateSaveLineBreaks();
};

}  // namespace tabrosa
