// TForm3: the statistics window. Its one control, TextPanel1, fills the window and scrolls
// the report upward in an endless loop. A sizeable, modeless window; closing it only hides it.
#pragma once

#include <string>
#include <vector>

#include <QWidget>

namespace tabrosa {

class TTextPanel;

class TForm3 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm3(QWidget* parent = nullptr);

  // Puts `report` into the panel in place of what it held (the scroll position stays) and
  // shows the window, or brings it to the front.
  void ShowReport(const std::vector<std::string>& report);

  TTextPanel* TextPanel1;
};

}  // namespace tabrosa
