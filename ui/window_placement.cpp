#include "ui/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tabrosa {

namespace {

// The available area of the screen that holds most of `outer`, or of the primary screen.
QRect AvailableArea(const QRect& outer) {
  const QScreen* screen = QGuiApplication::screenAt(outer.center());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : outer;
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
    const QRect fitted = FitIntoArea(outer, AvailableArea(outer), window.minimumSize() + frame);
    window.resize(fitted.size() - frame);
    window.move(fitted.topLeft());
    deleteLater();
    return false;
  }

 private:
  QRect outer_;
};

}  // namespace

QRect FitIntoArea(const QRect& outer, const QRect& area, const QSize& minimum) {
  if (area.contains(outer) || area.isEmpty()) return outer;
  const QSize size = outer.size().boundedTo(area.size()).expandedTo(minimum);
  QPoint topLeft = outer.topLeft();
  topLeft.setX(std::max(std::min(topLeft.x(), area.right() + 1 - size.width()), area.left()));
  topLeft.setY(std::max(std::min(topLeft.y(), area.bottom() + 1 - size.height()), area.top()));
  return QRect(topLeft, size);
}

void SetOuterGeometry(QWidget& window, const QRect& outer) {
  // Until the frame is known, the outer size stands for the window's own.
  const QRect fitted = FitIntoArea(outer, AvailableArea(outer), window.minimumSize());
  window.move(fitted.topLeft());  // a window's position is that of its frame
  window.resize(fitted.size());
  new TOuterGeometryKeeper(window, outer);
}

void KeepOnScreen(QWidget& window) {
  const QRect fitted = FitIntoArea(window.frameGeometry(), AvailableArea(window.frameGeometry()),
                                   window.minimumSize());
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
