#include "ui/busy_work.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <utility>
#include <vector>

namespace tabrosa {

namespace {

// The program has one event loop, so one busy state for all its windows.
struct TWaitingCommand {
  QPointer<QObject> owner;
  std::function<void()> command;
};
int depth = 0;
std::vector<TWaitingCommand> waiting;

}  // namespace

TBusyWork::TBusyWork() {
  ++depth;
}

TBusyWork::~TBusyWork() {
  if (--depth > 0) return;
  std::vector<TWaitingCommand> commands;
  commands.swap(waiting);
  // After the event that did the work; a new work by then makes them wait again.
  for (TWaitingCommand& waited : commands) {
    if (!waited.owner) continue;
    QObject* owner = waited.owner;
    QTimer::singleShot(
        0, owner, [owner, command = std::move(waited.command)] { RunWhenIdle(*owner, command); });
  }
}

bool TBusyWork::Busy() {
  return depth > 0;
}

void TBusyWork::AnswerEvents() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void RunWhenIdle(QObject& owner, std::function<void()> command) {
  if (TBusyWork::Busy())
    waiting.push_back({&owner, std::move(command)});
  else
    command();
}

}  // namespace tabrosa
