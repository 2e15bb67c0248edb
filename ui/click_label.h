// A label that reports a click: a left-button press and release on it.
#pragma once

#include <QLabel>
#include <QMouseEvent>

namespace tabrosa {

class TClickLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void Clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      emit Clicked();
    }
  }
};

}  // namespace tabrosa
