/*
 * Builds the program's windows for one test and plays the user in front of them. The constructor
 * points the settings at a place of the test's own, creates the forms, puts the test's answers
 * behind Form1->Dialogs and then shows the main window. Choose triggers a menu item, which may use
 * up queued answers, so a test fills the queues first. The free functions need no fixture: they
 * send events straight to a widget, or read, write and compare.
 */
#include "tests/app/form_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTest>
#include <algorithm>

#include "app/form_lifetime.h"
#include "app/forms.h"
#include "app/tform1.h"

namespace tabrosa {

TFormFixture::TFormFixture(std::function<void(const QString&)> showError) {
#ifdef Q_OS_WIN
  // There the settings are in the registry, which setPath does not move: each fixture has a
  // key of its own, removed with it, so that tests running side by side keep theirs apart.
  static int fixtures = 0;
  QCoreApplication::setOrganizationName(QStringLiteral("Tabrosa tests"));
  QCoreApplication::setApplicationName(
      QStringLiteral("Tabrosa %1-%2").arg(QCoreApplication::applicationPid()).arg(++fixtures));
#else
  QCoreApplication::setOrganizationName(QStringLiteral("Tabrosa"));
  QCoreApplication::setApplicationName(QStringLiteral("Tabrosa"));
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
#endif
  // The settings are redirected before this, so that a form reading them while it is made already
  // meets the test's own.
  CreateForms();
  Form1->Dialogs.OpenFileName = [this] {
    return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
  };
  Form1->Dialogs.SaveFileName = [this] {
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
  };
  Form1->Dialogs.ShowError = std::move(showError);
  Form1->Dialogs.AskSaveChanges = [this] {
    // Counted even when no answer is queued, so a test can also notice a question it did not
    // expect.
    ++questionsAsked;
    return saveChoices.isEmpty() ? TSaveChoice::Cancel : saveChoices.takeFirst();
  };
  Form1->Dialogs.OfferSaveAsUtf8 = [this](const QString& problem) {
    saveAsUtf8Offers << problem;
    // The emptiness check comes first because takeFirst needs an element; with no answer queued
    // the offer is refused.
    return !saveAsUtf8Answers.isEmpty() && saveAsUtf8Answers.takeFirst();
  };
  Form1->show();
  if (!QTest::qWaitForWindowExposed(Form1)) qWarning("the main window was not exposed");
}

TFormFixture::~TFormFixture() {
  // Done in the body, while the members still exist: the dialog functions hold `this` and use its
  // queues.
  DestroyForms();
#ifdef Q_OS_WIN
  QSettings(QCoreApplication::organizationName()).remove(QCoreApplication::applicationName());
#endif
}

QAction* TFormFixture::MenuItem(const QString& menu, const QString& item) const {
  for (QAction* menuAction : Form1->MainMenu1->actions()) {
    if (menuAction->text() != menu || !menuAction->menu()) continue;
    for (QAction* action : menuAction->menu()->actions())
      if (action->text() == item) return action;
  }
  return nullptr;
}

void TFormFixture::Choose(const QString& menu, const QString& item) {
  QAction* action = MenuItem(menu, item);
  if (!action) qFatal("no menu item %s / %s", qPrintable(menu), qPrintable(item));
  action->trigger();
}

void TypeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    // The character travels as the event's text. One outside the basic plane goes as two presses,
    // one for each UTF-16 half.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

void Drop(QWidget* target, const QMimeData& data) {
  const QPoint at = target->rect().center();
  const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
  QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  QCoreApplication::processEvents();
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  // The marker makes an unreadable file fail a comparison, while an empty file gives empty bytes.
  if (!file.open(QIODevice::ReadOnly)) return QByteArray("<cannot read>");
  return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(path));
}

QByteArray TestData(const QString& name) {
  return ReadBytes(QStringLiteral(TABROSA_TEST_DATA_DIR "/") + name);
}

QString NoSuchFileReason() {
#ifdef Q_OS_WIN
  return QStringLiteral("The system cannot find the file specified|File not found");
#else
  return QStringLiteral("No such file or directory");
#endif
}

bool GivesReason(const QString& message, const QString& reason) {
  // "A|B" is split into "A" and "B", and either one suffices; a reason without a bar stays whole.
  const QStringList ways = reason.split(u'|');
  return std::any_of(ways.begin(), ways.end(),
                     [&](const QString& way) { return message.contains(way); });
}

}  // namespace tabrosa
