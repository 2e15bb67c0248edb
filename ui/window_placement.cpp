#include "window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace tabrosa {

namespace {

// Shrinks the client area by the frame once the window system has told its size.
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
    window.resize(outer_.size() - frame);
    window.move(outer_.topLeft());
    deleteLater();
    return false;
  }

 private:
  QRect outer_;
};

}  // namespace

void SetOuterGeometry(QWidget& window, const QRect& outer) {
  window.move(outer.topLeft());  // a window's position is that of its frame
  window.resize(outer.size());
  new TOuterGeometryKeeper(window, outer);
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
