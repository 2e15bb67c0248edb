// Files dropped on a window from a file manager: the drop is taken as a request to open them,
// and is handed on after the drop has finished, so that a question or an error box does not
// hold up the program the file came from. Text dropped into the editor stays an edit: only
// drops that carry file addresses (URLs) are taken here.
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>
#include <functional>

class QWidget;

namespace tabrosa {

class TFileDrops : public QObject {
 public:
  using OpenFn = std::function<void(const QList<QUrl>& urls)>;

  // Takes URL drops on `window` and on `targets` (widgets inside it that take drops of their
  // own, such as the editor's viewport) and hands them to `open`.
  TFileDrops(QWidget& window, const QList<QWidget*>& targets, OpenFn open);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  OpenFn open_;
};

}  // namespace tabrosa
