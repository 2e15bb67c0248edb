// How the main window's editor takes keys beyond what a plain text editor does:
// - Tab and Shift+Tab move the focus and never type a tab character;
// - Shift+Enter starts a new line, as Enter does;
// - a chord with Ctrl, Alt or Meta never types text: Alt+F, the habit for a menu, must not
//   put an "f" into the source. The chord still reaches the editor as a command (Ctrl+A,
//   Ctrl+C, ...).
// Every key release is handed on, for the select-all rule of the main window.
#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QPlainTextEdit;

namespace tabrosa {

class TMemoKeys : public QObject {
 public:
  using KeyUpFn = std::function<void(int key, Qt::KeyboardModifiers modifiers)>;
  using MoveFocusFn = std::function<void(bool forward)>;

  // Watches `memo`'s keys; `keyUp` is told every key release, `moveFocus` moves the focus
  // on from the editor (Tab) or back (Shift+Tab).
  TMemoKeys(QPlainTextEdit& memo, KeyUpFn keyUp, MoveFocusFn moveFocus);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool KeyPress(QKeyEvent& key);

  QPlainTextEdit& memo_;
  KeyUpFn keyUp_;
  MoveFocusFn moveFocus_;
};

// Whether a key press with these modifiers is a command chord, which never types text.
bool IsCommandChord(Qt::KeyboardModifiers modifiers);

}  // namespace tabrosa
