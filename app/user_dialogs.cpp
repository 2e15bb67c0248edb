#include "user_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace tabrosa {

QString RunFileDialog(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString path = dialog.selectedFiles().constFirst();
  dialog.selectFile(path);
  return path;
}

void ShowErrorBox(QWidget* parent, const QString& message) {
  QMessageBox::critical(parent, QApplication::applicationDisplayName(), message);
}

TSaveChoice AskSaveChangesBox(QWidget* parent) {
  QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                  QStringLiteral("Save the changes?"),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  // Some desktops' themes name Discard after closing a window; it also stands before a load.
  box.button(QMessageBox::Discard)->setText(QStringLiteral("Discard"));
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      return TSaveChoice::Save;
    case QMessageBox::Discard:
      return TSaveChoice::Discard;
    default:
      return TSaveChoice::Cancel;
  }
}

}  // namespace tabrosa
