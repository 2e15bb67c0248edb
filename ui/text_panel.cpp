#include "ui/text_panel.h"

#include "ui/pixel_font.h"

#include <algorithm>
#include <limits>

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QTimer>

namespace tabrosa {
namespace {

// Rows keep this far from the panel's left and right edges.
constexpr int kRowMargin = 3;

int ClampToInt(long long value) {
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

}  // namespace

RowTextLayout RowTextFlags(TAlignment alignment, TBiDiMode mode, bool systemRightToLeft) {
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (alignment == TAlignment::taRightJustify) horizontal = Qt::AlignRight;
  if (alignment == TAlignment::taCenter) horizontal = Qt::AlignHCenter;
  Qt::LayoutDirection direction = Qt::LeftToRight;
  if (systemRightToLeft) {
    if (mode == TBiDiMode::bdRightToLeft && horizontal != Qt::AlignHCenter) {
      horizontal = horizontal == Qt::AlignLeft ? Qt::AlignRight : Qt::AlignLeft;
    }
    if (mode != TBiDiMode::bdLeftToRight) direction = Qt::RightToLeft;
  }
  // AlignAbsolute: left means left whatever the reading order.
  return {static_cast<int>(horizontal | Qt::AlignAbsolute | Qt::AlignVCenter) | Qt::TextExpandTabs,
          direction};
}

bool SystemLocaleIsRightToLeft() {
  return QLocale::system().textDirection() == Qt::RightToLeft;
}

TTextPanel::TTextPanel(QWidget* parent) : TPanel(parent), timer_(new QTimer(this)) {
  // The panel's timer carries the panel's name as it stands now (none for a new panel).
  timer_->setObjectName(QStringLiteral("Timer") + objectName());
  timer_->setTimerType(Qt::PreciseTimer);
  timer_->setInterval(static_cast<int>(interval_));
  connect(timer_, &QTimer::timeout, this, &TTextPanel::Tick);
  ApplyTimerState();
  // Tab reaches the lines; a click does not take the focus from a button.
  setFocusPolicy(Qt::TabFocus);
}

void TTextPanel::SetInterval(quint32 interval) {
  timer_->setInterval(ClampToInt(interval));
  interval_ = interval;
  ApplyTimerState();
}

void TTextPanel::SetEnableTimer(bool enable) {
  enableTimer_ = enable;
  ApplyTimerState();
}

void TTextPanel::ApplyTimerState() {
  // A zero interval stops the motion instead of ticking whenever the event loop is idle.
  if (enableTimer_ && interval_ != 0) {
    if (!timer_->isActive()) timer_->start();
  } else {
    timer_->stop();
  }
}

bool TTextPanel::ExplicitlyHidden() const {
  // Only the panel's own flag counts: a panel on a hidden window keeps moving.
  return testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden);
}

int TTextPanel::MeasureLineHeight() const {
  return QFontMetrics(textFont_).height();
}

int TTextPanel::RowLine(int row) const {
  const auto count = static_cast<long long>(items_.size());
  if (count == 0) return -1;
  const long long first = (topLine_ + 1LL < count) ? topLine_ + 1LL : 0;
  return static_cast<int>((first + row) % count);
}

void TTextPanel::Tick() {
  if (ExplicitlyHidden() || reading_) return;
  long long offset = static_cast<long long>(scrollOffset_) - stepSize_;
  long long advance = 0;  // lines the top line moves on (negative: back)
  if (lineHeight_ <= 0) {
    advance = 1;  // nothing drawn yet: no line height to wrap by
  } else if (offset <= -lineHeight_) {
    advance = -offset / lineHeight_;
    offset += advance * lineHeight_;
  } else if (offset > 0) {
    // The text moves down: wrap by whole lines as well, so the motion stays steady.
    advance = -((offset + lineHeight_ - 1) / lineHeight_);
    offset += advance * lineHeight_;
  }
  scrollOffset_ = ClampToInt(offset);
  const auto count = static_cast<long long>(items_.size());
  if (advance != 0) {
    topLine_ = count == 0 ? 0 : static_cast<int>(((topLine_ + advance) % count + count) % count);
  }
  Paint();
}

void TTextPanel::Paint() {
  lineHeight_ = MeasureLineHeight();
  if (isVisible()) repaint();
}

QImage TTextPanel::ComposePicture() {
  lineHeight_ = MeasureLineHeight();
  if (items_.isEmpty()) return {};

  const qreal ratio = devicePixelRatio();
  QImage picture(size() * ratio, QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Color());
  QPainter painter(&picture);
  DrawWindowEdge(painter);

  // The client part: frame rings, background and rows, all clipped to the client area.
  const QRect client = ClientRect();
  painter.translate(client.topLeft());
  painter.setClipRect(QRect(QPoint(0, 0), client.size()));
  QRect interior(QPoint(0, 0), client.size());
  DrawFrameRings(painter, interior);
  painter.fillRect(interior, Color());

  painter.setFont(textFont_);
  painter.setPen(textColor_);
  const RowTextLayout layout = RowTextFlags(textAlignment_, biDiMode_, SystemLocaleIsRightToLeft());
  painter.setLayoutDirection(layout.direction);
  // Rows span the panel's whole height and width less the margins, over the frame too.
  const int rows = RowCount();
  QRect row(kRowMargin, scrollOffset_, std::max(0, width() - 2 * kRowMargin), lineHeight_);
  for (int i = 0; i < rows; ++i) {
    painter.save();
    painter.setClipRect(row, Qt::IntersectClip);
    painter.drawText(row, layout.flags, items_.at(RowLine(i)));
    painter.restore();
    row.translate(0, lineHeight_);
  }
  // The keyboard's line, framed where it stands.
  if (hasFocus() && currentLine_ >= 0) {
    painter.setPen(QPen(textColor_, 1, Qt::DotLine));
    for (int i = 0; i < rows; ++i)
      if (RowLine(i) == currentLine_)
        painter.drawRect(RowRect(i).translated(-client.topLeft()).adjusted(0, 0, -1, -1));
  }
  return picture;
}

int TTextPanel::RowCount() const {
  // Rows span the panel's whole height, over the frame too.
  return lineHeight_ > 0 ? height() / lineHeight_ + 1 : 1;
}

QRect TTextPanel::RowRect(int row) const {
  return QRect(kRowMargin, scrollOffset_ + row * lineHeight_, std::max(0, width() - 2 * kRowMargin),
               lineHeight_)
      .translated(ClientRect().topLeft());
}

QRect TTextPanel::PaintedLineRect(int index) const {
  if (lineHeight_ <= 0) return {};
  for (int row = 0; row < RowCount(); ++row) {
    if (RowLine(row) != index) continue;
    const QRect shown = RowRect(row).intersected(ClientRect());
    if (!shown.isEmpty()) return shown;
  }
  return {};
}

void TTextPanel::keyPressEvent(QKeyEvent* event) {
  const int count = static_cast<int>(items_.size());
  if (count == 0) return TPanel::keyPressEvent(event);
  // Before the first key, the keyboard starts from the line in the top row.
  const int from = currentLine_ >= 0 && currentLine_ < count ? currentLine_ : RowLine(0);
  const int page = std::max(1, RowCount() - 2);
  int to = from;
  switch (event->key()) {
    case Qt::Key_Down:
      to = currentLine_ < 0 ? from : from + 1;
      break;
    case Qt::Key_Up:
      to = currentLine_ < 0 ? from : from - 1;
      break;
    case Qt::Key_PageDown:
      to = from + page;
      break;
    case Qt::Key_PageUp:
      to = from - page;
      break;
    case Qt::Key_Home:
      to = 0;
      break;
    case Qt::Key_End:
      to = count - 1;
      break;
    default:
      return TPanel::keyPressEvent(event);
  }
  ReadLine(std::clamp(to, 0, count - 1));
}

void TTextPanel::ReadLine(int line) {
  currentLine_ = line;
  reading_ = true;
  // The line stands in the top row, whole.
  topLine_ = line == 0 ? static_cast<int>(items_.size()) - 1 : line - 1;
  scrollOffset_ = 0;
  Paint();
  LineFocused(*this, line);
}

void TTextPanel::focusOutEvent(QFocusEvent* event) {
  // The motion goes on from where the reading left it.
  reading_ = false;
  TPanel::focusOutEvent(event);
  update();
}

void TTextPanel::paintEvent(QPaintEvent* /*event*/) {
  LinesShown(*this);
  const QImage picture = ComposePicture();
  QPainter painter(this);
  if (picture.isNull()) {
    // An empty list draws nothing of its own: only the background and the window edge.
    DrawWindowEdge(painter);
    return;
  }
  painter.drawImage(0, 0, picture);
}

void ApplyScrollingPanelSettings(TTextPanel& panel, int textPixelSize) {
  panel.setObjectName(QStringLiteral("TextPanel1"));
  panel.SetBevelOuter(TBevelCut::bvNone);
  panel.SetBorderStyle(TBorderStyle::bsSingle);
  panel.SetColor(Qt::white);
  panel.SetBiDiMode(TBiDiMode::bdRightToLeft);
  panel.SetTextFont(PixelFont(QStringLiteral("Arial"), textPixelSize));
  panel.SetTextColor(Qt::black);
  panel.SetInterval(40);
  panel.SetStepSize(1);
  panel.SetEnableTimer(true);
  panel.SetTextAlignment(TAlignment::taCenter);
  panel.SetCaption(QStringLiteral("TextPanel1"));
}

}  // namespace tabrosa
