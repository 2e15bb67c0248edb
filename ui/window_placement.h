// Placing and showing the program's windows: by their outer frame, as the window layouts
// give them, and modelessly; and the wait cursor of long commands.
#pragma once

#include <QRect>

class QWidget;

namespace tabrosa {

// Places a window so that its frame, title bar included, covers `outer`. The frame's size is
// known only once the window system has framed the window, so the client size is corrected
// when it first shows.
void SetOuterGeometry(QWidget& window, const QRect& outer);

// Makes the window visible, or brings it to the front if it already is; returns at once.
void ShowModeless(QWidget& window);

// Shows the wait cursor while it lives.
class TWaitCursor {
 public:
  TWaitCursor();
  ~TWaitCursor();
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

}  // namespace tabrosa
