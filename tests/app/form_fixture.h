// The program's windows for one test, with the dialogs answered by the test: file dialogs and
// "Save the changes?" take their answers from queues (none left means Cancel), and error
// boxes are recorded.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "user_dialogs.h"

class QAction;
class QMimeData;
class QWidget;

namespace tabrosa {

class TFormFixture {
 public:
  TFormFixture();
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
  QStringList errors;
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

}  // namespace tabrosa
