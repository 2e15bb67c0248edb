// What screen readers see of a child that a widget's accessible interface makes for a part of
// it that has no object of its own (a painted line, a list's entry): no children, and a text
// read from the widget, which cannot be set through it. The rest is the child's to say.
#pragma once

#include <QAccessible>

namespace tabrosa {

class TChildlessAccessible : public QAccessibleInterface {
 public:
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  void setText(QAccessible::Text, const QString&) override {}
};

}  // namespace tabrosa
