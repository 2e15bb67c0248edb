// Draws the entries of a list at one fixed height, each shifted right by its indentation
// level (kept in the entry's IndentLevelRole), as the classic folder and check lists do.
#pragma once

#include <QProxyStyle>
#include <QStyledItemDelegate>

namespace tabrosa {

class TListEntryDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  static constexpr int IndentLevelRole = Qt::UserRole + 1;

  TListEntryDelegate(int entryHeight, int indentStep, QObject* parent = nullptr);

  int EntryHeight() const { return entryHeight_; }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 protected:
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 private:
  QStyleOptionViewItem Indented(const QStyleOptionViewItem& option, const QModelIndex& index) const;

  int entryHeight_;
  int indentStep_;
};

// The widget's style with tick boxes of a given size, so that they fit rows of a fixed height
// with room between them.
class TTickBoxSizeStyle : public QProxyStyle {
  Q_OBJECT

 public:
  explicit TTickBoxSizeStyle(int size);

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;

 private:
  int size_;
};

}  // namespace tabrosa
