// The About box, the statistics window and the Project window as empty windows: caption,
// size and place only, so that the main window can already show them.
#pragma once

#include <QWidget>

class TInfoForm : public QWidget {
 public:
  explicit TInfoForm(QWidget* parent = nullptr);
};

class TForm3 : public QWidget {
 public:
  explicit TForm3(QWidget* parent = nullptr);
};

class TForm4 : public QWidget {
 public:
  explicit TForm4(QWidget* parent = nullptr);
};
