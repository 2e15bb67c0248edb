// A label that is a web link: a click on it, or Enter or Space while it has the keyboard focus,
// reports Clicked. Tab reaches it, and it shows the focus as buttons do. Screen readers see a
// link with a press action (see accessibility.h).
#pragma once

#include <QLabel>

namespace tabrosa {

class TLinkLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TLinkLabel(const QString& text, QWidget* parent = nullptr);

  // Follows the link, as a click does.
  void Click() { emit Clicked(); }

 signals:
  void Clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tabrosa
