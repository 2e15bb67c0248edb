/*
 * Indents list entries by shifting the rectangle handed to Qt's own delegate: painting and event
 * handling take the same shifted option, and the size hint widens by the same amount. A separate
 * proxy style changes the tick box's size and leaves other metrics to the base style.
 */
#include "project/list_entry_delegate.h"

namespace tabrosa {

TListEntryDelegate::TListEntryDelegate(int entryHeight, int indentStep, QObject* parent)
    : QStyledItemDelegate(parent), entryHeight_(entryHeight), indentStep_(indentStep) {}

QStyleOptionViewItem TListEntryDelegate::Indented(const QStyleOptionViewItem& option,
                                                  const QModelIndex& index) const {
  QStyleOptionViewItem shifted(option);
  // Only the left edge moves, so the entry narrows and its right edge stays: level 3 with a step
  // of 8 starts 24 pixels in. An entry without a level reads as 0 and is not shifted.
  shifted.rect.setLeft(option.rect.left() + index.data(IndentLevelRole).toInt() * indentStep_);
  return shifted;
}

QSize TListEntryDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  size.setWidth(size.width() + index.data(IndentLevelRole).toInt() * indentStep_);
  size.setHeight(entryHeight_);
  return size;
}

void TListEntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, Indented(option, index), index);
}

// The tick box is hit where it is drawn.
bool TListEntryDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
  return QStyledItemDelegate::editorEvent(event, model, Indented(option, index), index);
}

TTickBoxSizeStyle::TTickBoxSizeStyle(int size) : size_(size) {}

int TTickBoxSizeStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                   const QWidget* widget) const {
  if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight) return size_;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

}  // namespace tabrosa
