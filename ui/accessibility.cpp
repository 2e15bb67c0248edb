#include "ui/accessibility.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "ui/childless_accessible.h"
#include "ui/link_label.h"
#include "ui/painted_lines.h"
#include "ui/tick_list.h"
#include "ui/tick_list_accessible.h"

namespace tabrosa {

namespace {

class TPaintedLinesAccessible;

// One painted line: a child without an object of its own, named by the line's text.
class TLineAccessible final : public TChildlessAccessible {
 public:
  TLineAccessible(TPaintedLinesAccessible& parent, int index) : parent_(parent), index_(index) {}

  bool isValid() const override;
  QAccessibleInterface* parent() const override;
  QString text(QAccessible::Text t) const override;
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;

 private:
  TPaintedLinesAccessible& parent_;
  int index_;
};

// A widget whose lines are its first children; its own child widgets (a size grip) follow.
// The lines are read from the widget whenever they are asked for.
class TPaintedLinesAccessible final : public QAccessibleWidget {
 public:
  TPaintedLinesAccessible(QWidget* widget, const TPaintedLines& lines)
      : QAccessibleWidget(widget, lines.PaintedLinesRole()),
        lines_(lines),
        told_(lines.PaintedLines()) {}
  ~TPaintedLinesAccessible() override {
    for (const QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
  }

  const TPaintedLines& Lines() const { return lines_; }
  const QWidget& Widget() const { return *widget(); }
  int LineCount() const { return static_cast<int>(lines_.PaintedLines().size()); }
  QString Line(int index) const { return lines_.PaintedLines().value(index); }

  int childCount() const override { return LineCount() + QAccessibleWidget::childCount(); }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < LineCount(); ++i)
      if (lines_.PaintedLineRect(i).contains(local)) return child(i);
    return QAccessibleWidget::childAt(x, y);
  }
  QAccessibleInterface* child(int index) const override {
    if (index < 0) return nullptr;
    if (index >= LineCount()) return QAccessibleWidget::child(index - LineCount());
    while (static_cast<int>(ids_.size()) <= index) {
      auto* line = new TLineAccessible(const_cast<TPaintedLinesAccessible&>(*this),
                                       static_cast<int>(ids_.size()));
      ids_.push_back(QAccessible::registerAccessibleInterface(line));
    }
    return QAccessible::accessibleInterface(ids_[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < ids_.size(); ++i)
      if (QAccessible::accessibleInterface(ids_[i]) == child) return static_cast<int>(i);
    const int widgetIndex = QAccessibleWidget::indexOfChild(child);
    return widgetIndex < 0 ? -1 : LineCount() + widgetIndex;
  }

  // Tells the screen reader of every line that differs from what it was told last, whether
  // or not it has asked for that line before.
  void Update() {
    const QStringList now = lines_.PaintedLines();
    const int known = static_cast<int>(std::min(told_.size(), now.size()));
    for (int i = 0; i < known; ++i) {
      if (now[i] == told_[i]) continue;
      child(i);
      Tell(i, QAccessible::NameChanged);
    }
    // Lines gone: their children go; lines new: children come.
    while (static_cast<int>(ids_.size()) > now.size()) {
      Tell(static_cast<int>(ids_.size()) - 1, QAccessible::ObjectDestroyed);
      QAccessible::deleteAccessibleInterface(ids_.back());
      ids_.pop_back();
    }
    for (int i = static_cast<int>(told_.size()); i < now.size(); ++i) {
      QAccessibleEvent created(child(i), QAccessible::ObjectCreated);
      QAccessible::updateAccessibility(&created);
    }
    told_ = now;
  }

 private:
  void Tell(int index, QAccessible::Event what) {
    QAccessibleEvent event(QAccessible::accessibleInterface(ids_[index]), what);
    QAccessible::updateAccessibility(&event);
  }

  const TPaintedLines& lines_;
  QStringList told_;  // the lines as the screen reader was told them
  mutable std::vector<QAccessible::Id> ids_;
};

QAccessible::State TLineAccessible::state() const {
  QAccessible::State state;
  state.readOnly = true;
  const QWidget& widget = parent_.Widget();
  if (widget.focusPolicy() != Qt::NoFocus) {
    state.focusable = true;
    state.focused = widget.hasFocus() && parent_.Lines().CurrentPaintedLine() == index_;
  }
  if (parent_.Lines().PaintedLineRect(index_).isNull()) {
    state.invisible = true;
    state.offscreen = true;
  }
  return state;
}

bool TLineAccessible::isValid() const {
  return parent_.isValid() && index_ < parent_.LineCount();
}

QAccessibleInterface* TLineAccessible::parent() const {
  return &parent_;
}

QString TLineAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Name) return parent_.Line(index_);
  if (t == QAccessible::Description) return parent_.Lines().PaintedLineDescription(index_);
  return {};
}

QRect TLineAccessible::rect() const {
  const QRect local = parent_.Lines().PaintedLineRect(index_);
  if (local.isNull()) return {};
  return QRect(parent_.Widget().mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role TLineAccessible::role() const {
  return parent_.Lines().PaintedLineRole();
}

// The web address of the About box: a link that a press follows.
class TLinkAccessible final : public QAccessibleWidget {
 public:
  explicit TLinkAccessible(TLinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<TLinkLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == pressAction())
      static_cast<TLinkLabel*>(widget())->Click();
    else
      QAccessibleWidget::doAction(action);
  }
};

// A window of the program's own made of a plain QWidget is a window to a screen reader, as a
// QMainWindow or a QDialog is. Qt's own plain widgets (menus, which are popups) keep theirs.
bool IsPlainWindow(const QWidget& widget) {
  return widget.windowType() == Qt::Window &&
         widget.metaObject()->superClass() == &QWidget::staticMetaObject &&
         QByteArray(widget.metaObject()->className()).startsWith("tabrosa::");
}

QAccessibleInterface* CreateInterface(const QString& /*className*/, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  if (const auto* lines = dynamic_cast<const TPaintedLines*>(widget))
    return new TPaintedLinesAccessible(widget, *lines);
  if (auto* link = qobject_cast<TLinkLabel*>(widget)) return new TLinkAccessible(link);
  if (auto* tickList = qobject_cast<TTickList*>(widget)) return NewTickListAccessible(*tickList);
  if (IsPlainWindow(*widget)) return new QAccessibleWidget(widget, QAccessible::Window);
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(CreateInterface);
    return true;
  }();
  (void)installed;
}

void LinesShown(QWidget& widget) {
  // Without a screen reader the events go nowhere; a test can still watch them.
  if (auto* lines =
          dynamic_cast<TPaintedLinesAccessible*>(QAccessible::queryAccessibleInterface(&widget))) {
    lines->Update();
  }
}

void LineFocused(QWidget& widget, int index) {
  QAccessibleEvent event(&widget, QAccessible::Focus);
  event.setChild(index);
  QAccessible::updateAccessibility(&event);
}

}  // namespace tabrosa
