/*
 * Paints a push button in two passes: the style's button with no caption, then the caption with
 * word wrap.
 */
#include "project/wrapping_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace tabrosa {

TWrappingButton::TWrappingButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

void TWrappingButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  // Cleared after the copy above, or the style would draw the caption a second time on one line.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);

  QRect textRect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  // Moves the caption with the pressed look, by the shift the style itself uses.
  if (isDown() || isChecked()) {
    textRect.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
  }
  painter.drawItemText(textRect, Qt::AlignCenter | Qt::TextWordWrap, option.palette, isEnabled(),
                       caption, QPalette::ButtonText);
}

}  // namespace tabrosa
