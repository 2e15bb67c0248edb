// The Project window as an empty window: caption, size and place only, so that the main
// window can already show it.
#pragma once

#include <QWidget>

class TForm4 : public QWidget {
 public:
  explicit TForm4(QWidget* parent = nullptr);
};
