// A push button whose caption is wrapped over as many lines as its width needs, centred.
#pragma once

#include <QPushButton>

namespace tabrosa {

class TWrappingButton : public QPushButton {
  Q_OBJECT

 public:
  explicit TWrappingButton(const QString& caption, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tabrosa
