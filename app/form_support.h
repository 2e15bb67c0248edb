// The small layer between the program's windows and Qt: the classic window fonts, windows
// placed by their outer frame, modeless showing and a wait cursor for long commands.
#pragma once

#include <QFont>
#include <QRect>

class QWidget;

// "MS Sans Serif" at the given pixel height, or the closest installed sans-serif font.
QFont ClassicSansFont(int pixelSize);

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
