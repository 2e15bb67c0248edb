/*
 * Shows a modal critical box and returns only once the user has dismissed it.
 */
#include "ui/error_box.h"

#include <QApplication>
#include <QMessageBox>

namespace tabrosa {

void ShowErrorBox(QWidget* parent, const QString& message) {
  QMessageBox::critical(parent, QApplication::applicationDisplayName(), message);
}

}  // namespace tabrosa
