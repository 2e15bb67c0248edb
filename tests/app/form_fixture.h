// The program's windows for one test, with the dialogs answered by the test: file dialogs,
// "Save the changes?" and "Save as UTF-8" take their answers from queues (none left means
// Cancel), and error boxes go to the test. The program's settings live in a folder of the
// test's own.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "app/user_dialogs.h"
#include "tests/support/window_test.h"

class QAction;
class QMimeData;
class QWidget;

namespace tabrosa {

class TFormFixture {
 public:
  explicit TFormFixture(std::function<void(const QString&)> showError);
  ~TFormFixture();
  TFormFixture(const TFormFixture&) = delete;
  TFormFixture& operator=(const TFormFixture&) = delete;

  // Chooses an item of the main window's menu, as a click on it does.
  void Choose(const QString& menu, const QString& item);
  QAction* MenuItem(const QString& menu, const QString& item) const;

  QStringList openAnswers;
  QStringList saveAnswers;
  QList<TSaveChoice> saveChoices;
  int questionsAsked = 0;
  QList<bool> saveAsUtf8Answers;
  QStringList saveAsUtf8Offers;  // the problems shown with the offer

  // A folder of the test's own, removed with the fixture.
  QString FolderPath() const { return folder_.path(); }
  QString FilePath(const QString& name) const { return folder_.filePath(name); }

 private:
  QTemporaryDir folder_;
  QTemporaryDir settings_;
};

// The base of the desktop program's window tests: the program's windows made afresh for each
// test function, their error boxes recorded in errors_.
class TFormTest : public testing::WindowTest {
 protected:
  void MakeWindows() override { fixture_ = std::make_unique<TFormFixture>(ErrorRecorder()); }
  void DestroyWindows() override { fixture_.reset(); }

  std::unique_ptr<TFormFixture> fixture_;
};

// Types `text` into `widget` key by key, as a keyboard with any layout would.
void TypeText(QWidget* widget, const QString& text);

// Drops `data` on `target` as a drag from another program does, then lets the program act on
// it.
void Drop(QWidget* target, const QMimeData& data);

QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);
// A file of tests/data.
QByteArray TestData(const QString& name);

// What the system says of a file that is not there; Windows and Wine word it differently, so
// there it is a list of the ways, parted by "|", any of which GivesReason takes.
QString NoSuchFileReason();
// Whether `message` holds `reason`, or one of its ways.
bool GivesReason(const QString& message, const QString& reason);

}  // namespace tabrosa
