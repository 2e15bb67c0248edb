// Long work that runs inside one event (a format, a Project batch) lets the event loop answer
// now and then: windows are drawn, timers tick and screen readers get their answers. Keys and
// clicks wait until the work ends, as they always have. A command that comes in meanwhile by
// another way (a screen reader's action on a menu item or a button, a file dropped on a
// window) waits as well, and runs after the work, as an event of its own.
#pragma once

#include <functional>

class QObject;

namespace tabrosa {

// Marks the program busy while it lives; works may nest.
class TBusyWork {
 public:
  TBusyWork();
  // The end of the outermost work lets the commands that waited run, in their order.
  ~TBusyWork();
  TBusyWork(const TBusyWork&) = delete;
  TBusyWork& operator=(const TBusyWork&) = delete;

  static bool Busy();
  // Handles the events that are waiting, user input left waiting.
  static void AnswerEvents();
};

// Runs `command` now, or after the work when the program is busy; for what users start: menu
// items, buttons, drops. A command that waited is dropped if `owner` has gone by then.
void RunWhenIdle(QObject& owner, std::function<void()> command);

}  // namespace tabrosa
