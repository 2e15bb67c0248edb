// Windows only: temporary files that must not outlive the program, even when Ctrl+C,
// Ctrl+Break, closing its console, logging off or shutting down ends it.
//
// A console control handler removes the registered files and then hands the event on to the
// system's own handler, so that the program ends as such an event ends a console program
// (STATUS_CONTROL_C_EXIT). Ctrl+C that the program was started to ignore stays ignored. The
// handler is set up by PrepareTemporaryFileRemoval, or else with the first registration.
#pragma once

#include <string>

namespace tabrosa {

// Holds the handler back while it lives, so that a file is created and registered, or
// renamed and forgotten, as one step. The handler waits for the steps underway to end, and a
// step that would begin after it never does: the program ends first.
class InterruptHeldOff {
 public:
  InterruptHeldOff();
  ~InterruptHeldOff();
  InterruptHeldOff(const InterruptHeldOff&) = delete;
  InterruptHeldOff& operator=(const InterruptHeldOff&) = delete;
};

// Registers the file at `path` for removal by the handler. Answers a ticket for
// ForgetRemoval.
int RegisterForRemoval(std::wstring path);
// Takes the file of `ticket` off the list; -1 does nothing.
void ForgetRemoval(int ticket);

}  // namespace tabrosa
