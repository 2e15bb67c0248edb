// A widget that paints lines of text itself (the status bar's panels, the scrolling panel's
// lines) and so has to tell screen readers what they say: the accessibility interface that
// InstallAccessibility (accessibility.h) gives such a widget shows each line as a child.
#pragma once

#include <QAccessible>
#include <QRect>
#include <QStringList>

class QWidget;

namespace tabrosa {

class TPaintedLines {
 public:
  virtual ~TPaintedLines() = default;

  // The lines, in reading order, as the widget shows them.
  virtual QStringList PaintedLines() const = 0;
  // Where line `index` is, in the widget's coordinates; a null rectangle for a line that is not
  // shown now.
  virtual QRect PaintedLineRect(int index) const = 0;
  // The line the keyboard is on, or -1: with the widget's focus, a screen reader hears it.
  virtual int CurrentPaintedLine() const { return -1; }
  // What the line stands for (e.g. "File"), if the line alone does not say it.
  virtual QString PaintedLineDescription(int /*index*/) const { return {}; }
  // The roles of the widget and of its lines, e.g. a status bar of labels.
  virtual QAccessible::Role PaintedLinesRole() const = 0;
  virtual QAccessible::Role PaintedLineRole() const = 0;
};

// Tells a screen reader which of `widget`'s lines changed since it was told last. Called as
// the widget draws, so that it hears the lines as they are shown.
void LinesShown(QWidget& widget);
// Tells a screen reader that the keyboard has moved to line `index` of `widget`.
void LineFocused(QWidget& widget, int index);

}  // namespace tabrosa
