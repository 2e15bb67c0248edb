#include "fileio/posix/removal_on_signal.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "fileio/temporary_file_removal.h"

namespace tabrosa {

namespace {

constexpr std::array kEndingSignals = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,
                                       SIGPIPE, SIGALRM, SIGXCPU, SIGXFSZ};

// One registered file. The handler reads a slot only while it is `kArmed`; a slot's name is
// written while it is `kFilling`, which the handler passes over.
struct Slot {
  enum : int { kFree, kFilling, kArmed };
  std::atomic<int> state{kFree};
  int folderFd = -1;
  char name[NAME_MAX + 1] = {};
};
// Process-wide, since a signal handler can reach nothing else. One for each thread that may
// write at once: tabrosa-format -i runs up to 1024.
std::array<Slot, 1024> slots;
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs lock-free state");

// Threads inside a SignalsHeldBack step. Holding a signal back in one thread does not keep it
// from another thread, so the handler waits for these steps to end, and no step begins once
// the handler has set `ending`: a file is never created unseen by the handler, nor renamed
// after it removed the file.
std::atomic<int> stepsUnderway{0};
std::atomic<bool> ending{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs lock-free state");

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kEndingSignals) sigaddset(&set, signal);
  return set;
}

// Only async-signal-safe calls from here on.
extern "C" void RemoveRegisteredAndEnd(int signal) {
  const int savedErrno = errno;
  // A second signal, taken by another thread meanwhile, leaves the work to the first: with
  // the default action back already, it would end the program before the files are gone.
  if (ending.exchange(true)) {
    for (;;) pause();
  }
  // This thread is in no step: its signals are held back there. The others finish theirs.
  while (stepsUnderway.load() > 0) {
  }
  for (Slot& slot : slots) {
    if (slot.state.load(std::memory_order_acquire) == Slot::kArmed) {
      unlinkat(slot.folderFd, slot.name, 0);
    }
  }
  // With the default action back, the signal raised again is delivered when this handler
  // returns and ends the program as it would have without the handler.
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  sigaction(signal, &defaultAction, nullptr);
  raise(signal);
  errno = savedErrno;
}

void InstallHandlers() {
  for (const int signal : kEndingSignals) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0) continue;
    // An ignored signal stays ignored, and a handler someone else installed stays theirs.
    if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL) continue;
    struct sigaction removal {};
    removal.sa_handler = RemoveRegisteredAndEnd;
    sigfillset(&removal.sa_mask);
    sigaction(signal, &removal, nullptr);
  }
}

std::once_flag installed;

}  // namespace

void PrepareTemporaryFileRemoval() {
  std::call_once(installed, InstallHandlers);
}

SignalsHeldBack::SignalsHeldBack() {
  const sigset_t endingSignals = EndingSignals();
  pthread_sigmask(SIG_BLOCK, &endingSignals, &oldMask_);
  stepsUnderway.fetch_add(1);
  if (ending.load()) {
    // Another thread handles a signal that ends the program: this step must not begin.
    stepsUnderway.fetch_sub(1);
    for (;;) pause();
  }
}

SignalsHeldBack::~SignalsHeldBack() {
  stepsUnderway.fetch_sub(1);
  pthread_sigmask(SIG_SETMASK, &oldMask_, nullptr);
}

int RegisterForRemoval(int folderFd, std::string_view name) {
  PrepareTemporaryFileRemoval();
  if (name.empty() || name.size() > NAME_MAX) return -1;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    Slot& slot = slots[i];
    int expected = Slot::kFree;
    if (!slot.state.compare_exchange_strong(expected, Slot::kFilling)) continue;
    slot.folderFd = folderFd;
    std::memcpy(slot.name, name.data(), name.size());
    slot.name[name.size()] = '\0';
    slot.state.store(Slot::kArmed, std::memory_order_release);
    return static_cast<int>(i);
  }
  return -1;
}

void ForgetRemoval(int ticket) {
  if (ticket < 0) return;
  slots[static_cast<std::size_t>(ticket)].state.store(Slot::kFree, std::memory_order_release);
}

}  // namespace tabrosa
