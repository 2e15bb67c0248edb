// Temporary files that must not outlive the program, even when a signal ends it.
//
// A registered file is removed by a handler for the signals whose default action ends the
// program and that come from outside (SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM,
// SIGXCPU, SIGXFSZ); the handler then raises the signal again with its default action, so
// that the program ends with the status that signal gives. A signal the program ignores
// (nohup, a shell's background job) stays ignored. The handlers are set up by
// PrepareTemporaryFileRemoval (temporary_file_removal.h), at the latest with the first
// registration.
#pragma once

#include <signal.h>

#include <string_view>

namespace tabrosa {

// Keeps the signals above from being delivered to the calling thread while it lives; one that
// comes meanwhile is delivered when it ends. Lets a file be created and registered, or renamed
// and forgotten, as one step. When another thread takes such a signal, the handler waits for
// the steps underway to end, and a step that would begin after it never does.
class SignalsHeldBack {
 public:
  SignalsHeldBack();
  ~SignalsHeldBack();
  SignalsHeldBack(const SignalsHeldBack&) = delete;
  SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

 private:
  sigset_t oldMask_;  // the thread's mask before
};

// Registers the file `name` in the folder `folderFd` (which must stay open until the file is
// forgotten) for removal by a signal. Answers a ticket for ForgetRemoval, or -1 when the
// file cannot be registered (too many at once; a name longer than a file name can be).
int RegisterForRemoval(int folderFd, std::string_view name);
// Takes the file of `ticket` off the list; -1 does nothing.
void ForgetRemoval(int ticket);

}  // namespace tabrosa
