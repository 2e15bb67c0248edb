// TTextPanel: a panel that scrolls a list of text lines upward, pixel by pixel, in an endless
// loop; after the last line the first follows again. Its own timer drives the motion.
//
// The keyboard reads it line by line: with the focus, the arrow keys (and Home, End, Page Up,
// Page Down) move to a line, which then stands framed in the top row, and the motion rests
// until the panel loses the focus. Screen readers hear each line as the keyboard reaches it,
// and learn where every line is drawn.
//
// Every drawing composes the whole picture (frame, background, rows) off-screen and puts it
// on the screen in one draw, so the moving text does not flicker. Writing one of the panel's
// own settings (Items, TextFont, TextColor, Interval, StepSize, EnableTimer, TextAlignment,
// BiDiMode) changes nothing on the screen until the next tick or repaint.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QStringList>

#include "ui/painted_lines.h"
#include "ui/panel.h"

class QTimer;

namespace tabrosa {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TBiDiMode {
  bdLeftToRight,
  bdRightToLeft,
  bdRightToLeftNoAlign,
  bdRightToLeftReadingOnly
};

// How a row's text is laid out: Qt alignment and text flags, and the reading order.
struct RowTextLayout {
  int flags;
  Qt::LayoutDirection direction;
};
// The right-to-left rule applies only on a system whose locale reads right to left.
RowTextLayout RowTextFlags(TAlignment alignment, TBiDiMode mode, bool systemRightToLeft);
bool SystemLocaleIsRightToLeft();

// Screen readers see the panel as a list of its lines.
class TTextPanel : public TPanel, public TPaintedLines {
  Q_OBJECT

 public:
  explicit TTextPanel(QWidget* parent = nullptr);

  // The lines shown. Callers may change the list in place; the scroll position stays.
  QStringList& Items() { return items_; }
  const QStringList& Items() const { return items_; }
  void SetItems(const QStringList& items) { items_ = items; }

  const QFont& TextFont() const { return textFont_; }
  void SetTextFont(const QFont& font) { textFont_ = font; }
  QColor TextColor() const { return textColor_; }
  void SetTextColor(const QColor& color) { textColor_ = color; }

  // Milliseconds between ticks; 0 stops the motion.
  quint32 Interval() const { return interval_; }
  void SetInterval(quint32 interval);
  // Pixels the text moves up per tick; negative values move it down.
  qint32 StepSize() const { return stepSize_; }
  void SetStepSize(qint32 step) { stepSize_ = step; }
  bool EnableTimer() const { return enableTimer_; }
  void SetEnableTimer(bool enable);
  TAlignment TextAlignment() const { return textAlignment_; }
  void SetTextAlignment(TAlignment alignment) { textAlignment_ = alignment; }
  TBiDiMode BiDiMode() const { return biDiMode_; }
  void SetBiDiMode(TBiDiMode mode) { biDiMode_ = mode; }

  // The first row shows the line after TopLine.
  int TopLine() const { return topLine_; }
  // Top edge of the first row, from 1 - LineHeight up to 0.
  int ScrollOffset() const { return scrollOffset_; }
  // Height of a text line in TextFont, measured at every drawing; 0 before the first.
  int LineHeight() const { return lineHeight_; }
  // Index of the line shown in row `row` (0 the top row); -1 for an empty list.
  int RowLine(int row) const;

  const QTimer& Timer() const { return *timer_; }

  // One timer tick: move the text by StepSize and draw at once.
  void Tick();
  // Draws the panel at once (and measures LineHeight even while nothing is on screen).
  void Paint();
  // The panel's whole picture at its current size; a null image for an empty list, which
  // draws nothing of its own. Measures LineHeight.
  QImage ComposePicture();

  // The line the keyboard is on (-1 before the first key), and whether the motion rests.
  int CurrentLine() const { return currentLine_; }
  bool Reading() const { return reading_; }
  // Where row `row` (0 the top row) is drawn, in the panel's coordinates.
  QRect RowRect(int row) const;

  QStringList PaintedLines() const override { return items_; }
  // The first row that shows the line.
  QRect PaintedLineRect(int index) const override;
  int CurrentPaintedLine() const override { return hasFocus() ? currentLine_ : -1; }
  QAccessible::Role PaintedLinesRole() const override { return QAccessible::List; }
  QAccessible::Role PaintedLineRole() const override { return QAccessible::ListItem; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  int RowCount() const;
  // Makes `line` the keyboard's line, shown in the top row, and tells the screen reader.
  void ReadLine(int line);
  bool ExplicitlyHidden() const;
  int MeasureLineHeight() const;
  void ApplyTimerState();

  QStringList items_;
  QFont textFont_;
  QColor textColor_ = Qt::black;
  quint32 interval_ = 30;
  qint32 stepSize_ = 1;
  bool enableTimer_ = true;
  TAlignment textAlignment_ = TAlignment::taLeftJustify;
  TBiDiMode biDiMode_ = TBiDiMode::bdLeftToRight;
  int topLine_ = 0;
  int scrollOffset_ = 0;
  int lineHeight_ = 0;
  int currentLine_ = -1;
  bool reading_ = false;
  QTimer* timer_;
};

// The settings the About box and the statistics window give their panel: no outer bevel, a
// single border, black centred text in Arial of `textPixelSize` pixels on white, right-to-left
// reading, one pixel up every 40 ms; named and captioned "TextPanel1".
void ApplyScrollingPanelSettings(TTextPanel& panel, int textPixelSize);

}  // namespace tabrosa
