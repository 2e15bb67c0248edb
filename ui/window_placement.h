// Placing and showing the program's windows: by their outer frame, as the window layouts
// give them, kept on the screen, and modelessly; and the wait cursor of long commands.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace tabrosa {

// `outer` where it lies inside `area`. Otherwise moved onto the area, and shrunk to it where
// it is larger, but never below `minimum`; a window larger than the area all the same keeps
// its top left corner, and so its title bar, on it. On a screen of `devicePixelRatio` (1.25
// at a scale of 125 %) the window lies inside the area in device pixels too, as the window
// system places it.
QRect FitIntoArea(const QRect& outer, const QRect& area, const QSize& minimum = {},
                  qreal devicePixelRatio = 1.0);

// Places a window so that its frame, title bar included, covers `outer`, or as much of it as
// the screen's available area (without panels and docks) allows: see FitIntoArea. The frame's
// size is known only once the window system has framed the window, so the place is corrected
// when it first shows.
void SetOuterGeometry(QWidget& window, const QRect& outer);
// Keeps a window placed by other means (centred) on the available area when it first shows.
void KeepOnScreen(QWidget& window);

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
