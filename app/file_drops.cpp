/*
 * Filters the events of the window and its targets, accepting drags and drops that carry URLs.
 */
#include "app/file_drops.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QWidget>

namespace tabrosa {

TFileDrops::TFileDrops(QWidget& window, const QList<QWidget*>& targets, OpenFn open)
    : QObject(&window), open_(std::move(open)) {
  window.setAcceptDrops(true);
  window.installEventFilter(this);
  for (QWidget* target : targets) target->installEventFilter(this);
}

bool TFileDrops::eventFilter(QObject* /*watched*/, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  // Drag enter and move events derive from QDropEvent, so one cast serves all three.
  auto* drop = static_cast<QDropEvent*>(event);
  if (drop->mimeData() == nullptr || !drop->mimeData()->hasUrls()) return false;
  // A copy: the file stays where it is; the program only reads it.
  if (drop->possibleActions() & Qt::CopyAction) drop->setDropAction(Qt::CopyAction);
  drop->accept();
  if (type == QEvent::Drop) {
    // The URLs are copied because the event is gone when the timer fires; `this` as context
    // cancels the call if the filter is destroyed first.
    QTimer::singleShot(0, this, [this, urls = drop->mimeData()->urls()] { open_(urls); });
  }
  return true;
}

}  // namespace tabrosa
