/*
 * Builds tickable entries on QListWidget. AddEntry and Toggle announce nothing themselves: when
 * they set a check state, the itemChanged connection made in the constructor tells a running
 * screen reader.
 */
#include "ui/tick_list.h"

#include <QAccessible>

namespace tabrosa {

TTickList::TTickList(QWidget* parent) : QListWidget(parent) {
  // A screen reader hears a tick change, however it came about.
  connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* entry) {
    if (!QAccessible::isActive()) return;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this);
    QAccessibleInterface* child = list ? list->child(row(entry)) : nullptr;
    if (child == nullptr) return;
    QAccessible::State changed;
    // The event names which state changed, not its new value, so this is true for unticking too.
    changed.checked = true;
    QAccessibleStateChangeEvent event(child, changed);
    QAccessible::updateAccessibility(&event);
  });
}

QListWidgetItem* TTickList::AddEntry(const QString& text) {
  auto* entry = new QListWidgetItem(text, this);
  entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
  // Without a check state set, Qt draws no box, even for a checkable item.
  entry->setCheckState(Qt::Unchecked);
  return entry;
}

bool TTickList::IsTicked(int row) const {
  const QListWidgetItem* entry = item(row);
  return entry != nullptr && entry->checkState() == Qt::Checked;
}

void TTickList::Toggle(int row) {
  if (QListWidgetItem* entry = item(row))
    entry->setCheckState(entry->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

}  // namespace tabrosa
