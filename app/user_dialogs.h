// The questions and messages a window puts to the user. The program answers them with the
// platform's dialogs; tests put in their own answers, so that nothing waits for a person.
#pragma once

#include <QString>
#include <functional>

class QFileDialog;
class QWidget;

namespace tabrosa {

// The answers to "Save the changes?".
enum class TSaveChoice { Save, Discard, Cancel };

struct TUserDialogs {
  // The chosen file's path, or an empty string when the user cancelled.
  std::function<QString()> OpenFileName;
  std::function<QString()> SaveFileName;
  // Shows a failure's message.
  std::function<void(const QString& message)> ShowError;
  // Asks "Save the changes?" before unsaved edits would be replaced or lost.
  std::function<TSaveChoice()> AskSaveChanges;
  // Shows why the text cannot be saved in its file's encoding and offers "Save as UTF-8";
  // true when the user takes it, false for Cancel.
  std::function<bool(const QString& problem)> OfferSaveAsUtf8;
};

// Runs `dialog` and answers the chosen path (empty on Cancel). The dialog keeps the name,
// so the next run starts from it.
QString RunFileDialog(QFileDialog& dialog);

// "Save the changes?" with the buttons Save, Discard and Cancel; Esc and the close box cancel.
TSaveChoice AskSaveChangesBox(QWidget* parent);

// The problem with the buttons "Save as UTF-8" and Cancel; Esc and the close box cancel.
bool OfferSaveAsUtf8Box(QWidget* parent, const QString& problem);

}  // namespace tabrosa
