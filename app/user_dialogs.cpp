/*
 * Runs the modal dialogs and turns their results into plain answers. Each function blocks in
 * exec() until the user is done, and leaving without a choice gives the answer that changes
 * nothing: an empty path, Cancel or false.
 */
#include "app/user_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace tabrosa {

QString RunFileDialog(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  // Only the first file counts, even if the dialog lets several be selected.
  const QString path = dialog.selectedFiles().constFirst();
  dialog.selectFile(path);
  return path;
}

TSaveChoice AskSaveChangesBox(QWidget* parent) {
  QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                  QStringLiteral("Save the changes?"),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  // Some desktops' themes name Discard after closing a window; it also stands before a load.
  box.button(QMessageBox::Discard)->setText(QStringLiteral("Discard"));
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  // exec() returns the standard button that was pressed. Whatever is neither Save nor Discard
  // counts as Cancel, so edits are given up only on an explicit Discard.
  switch (box.exec()) {
    case QMessageBox::Save:
      return TSaveChoice::Save;
    case QMessageBox::Discard:
      return TSaveChoice::Discard;
    default:
      return TSaveChoice::Cancel;
  }
}

bool OfferSaveAsUtf8Box(QWidget* parent, const QString& problem) {
  QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), problem,
                  QMessageBox::Cancel, parent);
  box.setInformativeText(QStringLiteral("UTF-8 can hold every character of the text."));
  QPushButton* utf8 = box.addButton(QStringLiteral("Save as UTF-8"), QMessageBox::AcceptRole);
  box.setDefaultButton(utf8);
  box.setEscapeButton(QMessageBox::Cancel);
  box.exec();
  // The added button is not a standard one, so exec()'s number does not identify it; the pointer
  // to the clicked button does.
  return box.clickedButton() == utf8;
}

}  // namespace tabrosa
