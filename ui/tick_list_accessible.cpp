/*
 * Presents a TTickList to screen readers as a list object with a child object for each row asked
 * for. The list object creates the children on demand, registers them with Qt and deletes them
 * when it goes. A child stores only its row number and a reference to the list object, and reads
 * text, place and state from the widget at each call, so it describes whatever entry stands at
 * that row now.
 */
#include "ui/tick_list_accessible.h"

#include <QAccessibleWidget>
#include <vector>

#include "ui/childless_accessible.h"
#include "ui/tick_list.h"

namespace tabrosa {

namespace {

class TTickListAccessible;

// One entry: a child without an object of its own, reading the entry from the list.
class TTickEntryAccessible final : public TChildlessAccessible, public QAccessibleActionInterface {
 public:
  TTickEntryAccessible(TTickListAccessible& list, int row) : list_(list), row_(row) {}

  bool isValid() const override;
  QAccessibleInterface* parent() const override;
  QString text(QAccessible::Text t) const override;
  QRect rect() const override;
  // A tick box to screen readers: the role says that it can be ticked.
  QAccessible::Role role() const override { return QAccessible::CheckBox; }
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  // The first action is the default one.
  QStringList actionNames() const override { return {toggleAction(), setFocusAction()}; }
  void doAction(const QString& action) override;
  QStringList keyBindingsForAction(const QString& action) const override {
    return action == toggleAction() ? QStringList{QStringLiteral("Space")} : QStringList{};
  }

 private:
  TTickList& List() const;

  TTickListAccessible& list_;
  int row_;
};

class TTickListAccessible final : public QAccessibleWidget {
 public:
  explicit TTickListAccessible(TTickList& list) : QAccessibleWidget(&list, QAccessible::List) {}
  ~TTickListAccessible() override {
    // The children have no QObject whose end would remove them from Qt's registry, and they refer
    // to this list, so they are deleted with it.
    for (const QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
  }

  TTickList& List() const { return static_cast<TTickList&>(*widget()); }

  int childCount() const override { return List().count(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // Children are made in row order without gaps, so that ids_[i] belongs to row i: a first call
    // for row 2 makes rows 0, 1 and 2. Ids stay when the list shrinks; isValid then turns false
    // for the rows beyond its end.
    while (static_cast<int>(ids_.size()) <= index) {
      auto* entry = new TTickEntryAccessible(const_cast<TTickListAccessible&>(*this),
                                             static_cast<int>(ids_.size()));
      ids_.push_back(QAccessible::registerAccessibleInterface(entry));
    }
    return QAccessible::accessibleInterface(ids_[index]);
  }
  // Finds only children that child() has already made.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < ids_.size(); ++i)
      if (QAccessible::accessibleInterface(ids_[i]) == child) return static_cast<int>(i);
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // The point comes in screen coordinates, while indexAt expects the viewport's.
    const QPoint local = List().viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = List().indexAt(local);
    return index.isValid() ? child(index.row()) : nullptr;
  }

 private:
  mutable std::vector<QAccessible::Id> ids_;
};

bool TTickEntryAccessible::isValid() const {
  // The list is asked first: once its widget is gone, List() has nothing to refer to.
  return list_.isValid() && row_ < List().count();
}

QAccessibleInterface* TTickEntryAccessible::parent() const {
  return &list_;
}

TTickList& TTickEntryAccessible::List() const {
  return list_.List();
}

QString TTickEntryAccessible::text(QAccessible::Text t) const {
  const QListWidgetItem* entry = List().item(row_);
  if (entry == nullptr) return {};
  if (t == QAccessible::Name) return entry->text();
  if (t == QAccessible::Description) return entry->data(Qt::AccessibleDescriptionRole).toString();
  return {};
}

QRect TTickEntryAccessible::rect() const {
  const QListWidgetItem* entry = List().item(row_);
  if (entry == nullptr) return {};
  const QRect local = List().visualItemRect(entry);
  return QRect(List().viewport()->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State TTickEntryAccessible::state() const {
  QAccessible::State state;
  const QListWidgetItem* entry = List().item(row_);
  if (entry == nullptr) return state;
  state.focusable = true;
  state.selectable = true;
  state.checkable = true;
  state.checked = entry->checkState() == Qt::Checked;
  state.selected = entry->isSelected();
  // The current row stays set when the focus leaves the list, so both conditions are needed.
  state.focused = List().hasFocus() && List().currentRow() == row_;
  // True for an entry scrolled wholly out of view; one that shows even partly still counts as
  // visible.
  if (!List().viewport()->rect().intersects(List().visualItemRect(entry))) {
    state.invisible = true;
    state.offscreen = true;
  }
  return state;
}

// Toggling leaves the current row as it is; only the focus action moves it.
void TTickEntryAccessible::doAction(const QString& action) {
  if (action == toggleAction()) {
    List().Toggle(row_);
  } else if (action == setFocusAction()) {
    List().setCurrentRow(row_);
    List().setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace

QAccessibleInterface* NewTickListAccessible(TTickList& list) {
  return new TTickListAccessible(list);
}

}  // namespace tabrosa
