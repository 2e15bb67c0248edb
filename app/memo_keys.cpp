#include "app/memo_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace tabrosa {

TMemoKeys::TMemoKeys(QPlainTextEdit& memo, KeyUpFn keyUp, MoveFocusFn moveFocus)
    : QObject(&memo), memo_(memo), keyUp_(std::move(keyUp)), moveFocus_(std::move(moveFocus)) {
  memo.installEventFilter(this);
}

bool IsCommandChord(Qt::KeyboardModifiers modifiers) {
  // Shift, the keypad and AltGr (a group switch, not Alt) type characters; these three never do.
  return (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
}

bool TMemoKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &memo_) return false;
  if (event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    keyUp_(key->key(), key->modifiers());
    return false;
  }
  if (event->type() == QEvent::KeyPress) return KeyPress(*static_cast<QKeyEvent*>(event));
  return false;
}

bool TMemoKeys::KeyPress(QKeyEvent& key) {
  // Tab moves the focus and never types a tab character, even with no other control to move
  // to.
  if ((key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) &&
      !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    moveFocus_(key.key() == Qt::Key_Tab);
    return true;
  }
  // Shift+Enter would put a line separator inside the line; it starts a new line instead.
  if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
      key.modifiers().testFlag(Qt::ShiftModifier)) {
    memo_.textCursor().insertBlock();
    memo_.ensureCursorVisible();
    return true;
  }
  // The editor gets the chord without its text, so it can still act on it as a command.
  if (IsCommandChord(key.modifiers()) && !key.text().isEmpty()) {
    QKeyEvent command(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                      key.nativeVirtualKey(), key.nativeModifiers(), QString(), key.isAutoRepeat(),
                      key.count());
    QCoreApplication::sendEvent(&memo_, &command);
    return true;
  }
  return false;
}

}  // namespace tabrosa
