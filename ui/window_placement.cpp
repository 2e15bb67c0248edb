#include "ui/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tabrosa {

namespace {

// The screen that holds the middle of `outer`, or the primary screen; none without screens.
const QScreen* ScreenOf(const QRect& outer) {
  const QScreen* screen = QGuiApplication::screenAt(outer.center());
  return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// `outer` fitted into the available area of its screen.
QRect FitOnScreen(const QRect& outer, const QSize& minimum) {
  const QScreen* screen = ScreenOf(outer);
  if (screen == nullptr) return outer;
  return FitIntoArea(outer, screen->availableGeometry(), minimum, screen->devicePixelRatio());
}

// Where a window of `length` logical pixels from `start` ends in device pixels: the window
// system rounds its position and its size apart, so that at a fractional ratio a window that
// ends at the area's edge can end one device pixel beyond it.
int DeviceEnd(int start, int length, qreal ratio) {
  return qRound(start * ratio) + qRound(length * ratio);
}

// Moves `start` back, or else makes `length` smaller (not below `least`), until the window
// ends inside the area that ends before `areaEnd`, in device pixels.
void EndInsideInDevicePixels(int& start, int& length, int areaStart, int areaEnd, int least,
                             qreal ratio) {
  const int limit = qRound(areaEnd * ratio);
  while (DeviceEnd(start, length, ratio) > limit && start > areaStart) --start;
  while (DeviceEnd(start, length, ratio) > limit && length > std::max(least, 1)) --length;
}

// Once the window system has told the frame's size, places the window by its frame: at
// `outer` (null: where it is), fitted into the available area.
class TOuterGeometryKeeper : public QObject {
 public:
  TOuterGeometryKeeper(QWidget& window, const QRect& outer) : QObject(&window), outer_(outer) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto type = event->type();
    if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize) return false;
    auto& window = static_cast<QWidget&>(*watched);
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    if (!window.isVisible() || frame.isNull()) return false;
    window.removeEventFilter(this);
    const QRect outer = outer_.isNull() ? window.frameGeometry() : outer_;
    const QRect fitted = FitOnScreen(outer, window.minimumSize() + frame);
    window.resize(fitted.size() - frame);
    window.move(fitted.topLeft());
    deleteLater();
    return false;
  }

 private:
  QRect outer_;
};

}  // namespace

QRect FitIntoArea(const QRect& outer, const QRect& area, const QSize& minimum,
                  qreal devicePixelRatio) {
  if (area.isEmpty()) return outer;
  if (area.contains(outer) && devicePixelRatio == 1.0) return outer;
  const QSize size = outer.size().boundedTo(area.size()).expandedTo(minimum);
  int x = std::max(std::min(outer.x(), area.right() + 1 - size.width()), area.left());
  int y = std::max(std::min(outer.y(), area.bottom() + 1 - size.height()), area.top());
  int width = size.width();
  int height = size.height();
  EndInsideInDevicePixels(x, width, area.left(), area.right() + 1, minimum.width(),
                          devicePixelRatio);
  EndInsideInDevicePixels(y, height, area.top(), area.bottom() + 1, minimum.height(),
                          devicePixelRatio);
  return QRect(x, y, width, height);
}

void SetOuterGeometry(QWidget& window, const QRect& outer) {
  // Until the frame is known, the outer size stands for the window's own.
  const QRect fitted = FitOnScreen(outer, window.minimumSize());
  window.move(fitted.topLeft());  // a window's position is that of its frame
  window.resize(fitted.size());
  new TOuterGeometryKeeper(window, outer);
}

void KeepOnScreen(QWidget& window) {
  const QRect fitted = FitOnScreen(window.frameGeometry(), window.minimumSize());
  window.move(fitted.topLeft());
  new TOuterGeometryKeeper(window, QRect());
}

void ShowModeless(QWidget& window) {
  if (window.isMinimized()) window.showNormal();
  window.show();
  window.raise();
  window.activateWindow();
}

TWaitCursor::TWaitCursor() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

TWaitCursor::~TWaitCursor() {
  QGuiApplication::restoreOverrideCursor();
}

}  // namespace tabrosa
