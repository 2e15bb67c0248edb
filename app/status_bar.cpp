#include "app/status_bar.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <charconv>
#include <iterator>

namespace tabrosa {

// texts_ takes its size from widths_, not from the moved-from parameter, which needs widths_ to be
// declared first in the class.
TStatusBar::TStatusBar(QList<int> panelWidths, QWidget* parent)
    : QStatusBar(parent), widths_(std::move(panelWidths)), texts_(widths_.size()), shown_(texts_) {}

void TStatusBar::SetPanelText(int index, const QString& text) {
  texts_[index] = text;
  ScheduleRepaint();
}

void TStatusBar::SetPanelNumber(int index, qint64 value) {
  // Enough for the longest qint64: 19 digits and a minus sign.
  char digits[24];
  const char* end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  // Written into the panel's own buffer: no allocation per line.
  QString& text = texts_[index];
  text.resize(end - digits);
  QChar* out = text.data();
  for (const char* digit = digits; digit != end; ++digit) *out++ = QLatin1Char(*digit);
  ScheduleRepaint();
}

void TStatusBar::ScheduleRepaint() {
  // Panels may be set for every line of a long unit: one scheduled repaint is enough.
  if (!repaintScheduled_) {
    repaintScheduled_ = true;
    update();
  }
}

QRect TStatusBar::PanelRect(int index) const {
  int left = 0;
  for (int i = 0; i < index; ++i) left += widths_[i];
  const bool last = index == widths_.size() - 1;
  // With widths 100, 100 and 50 the last panel starts at 200: it is 670 wide in a bar of 870, and
  // still 50 in one of 220.
  const int width = last ? std::max(widths_[index], this->width() - left) : widths_[index];
  return QRect(left, 0, width, height());
}

void TStatusBar::paintEvent(QPaintEvent*) {
  // Cleared first, so that a text set from here on schedules a new repaint.
  repaintScheduled_ = false;
  shown_ = texts_;
  LinesShown(*this);
  QPainter painter(this);
  const int margin = 2;
  for (int i = 0; i < texts_.size(); ++i) {
    // Leave room for the size grip in the corner.
    QRect panel = PanelRect(i).adjusted(0, margin, -margin, 0);
    if (i == texts_.size() - 1 && isSizeGripEnabled()) panel.setRight(panel.right() - height());
    qDrawShadePanel(&painter, panel, palette(), true, 1);
    const QRect textRect = panel.adjusted(3, 1, -3, -1);
    const QString shown = fontMetrics().elidedText(texts_[i], Qt::ElideRight, textRect.width());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
  }
}

}  // namespace tabrosa
