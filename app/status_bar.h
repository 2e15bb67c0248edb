// The main window's status bar: text panels set by index, each a fixed width except the last,
// which takes the rest of the bar. Setting a panel's text schedules its repaint; repaint()
// draws it at once. Screen readers see the panels as labels that change as they are drawn.
#pragma once

#include <QList>
#include <QStatusBar>
#include <QString>
#include <QStringList>

#include "ui/painted_lines.h"

namespace tabrosa {

class TStatusBar : public QStatusBar, public TPaintedLines {
  Q_OBJECT

 public:
  // One panel per width; the last width is only its least width.
  explicit TStatusBar(QList<int> panelWidths, QWidget* parent = nullptr);

  int PanelCount() const { return static_cast<int>(texts_.size()); }
  QString PanelText(int index) const { return texts_.at(index); }
  void SetPanelText(int index, const QString& text);
  // The same for a decimal number; cheap enough to call for every line of a long unit.
  void SetPanelNumber(int index, qint64 value);
  // The panel's place in the bar.
  QRect PanelRect(int index) const;
  // What each panel stands for, for screen readers.
  void SetPanelDescriptions(const QStringList& descriptions) { descriptions_ = descriptions; }

  // The panels as last drawn.
  QStringList PaintedLines() const override { return shown_; }
  QRect PaintedLineRect(int index) const override { return PanelRect(index); }
  QString PaintedLineDescription(int index) const override { return descriptions_.value(index); }
  QAccessible::Role PaintedLinesRole() const override { return QAccessible::StatusBar; }
  QAccessible::Role PaintedLineRole() const override { return QAccessible::StaticText; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void ScheduleRepaint();

  QList<int> widths_;
  QList<QString> texts_;
  QStringList shown_;
  QStringList descriptions_;
  bool repaintScheduled_ = false;
};

}  // namespace tabrosa
