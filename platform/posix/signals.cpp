/*
 * Ignores SIGPIPE process-wide, so a write without a reader returns EPIPE.
 */
#include "platform/signals.h"

#include <signal.h>

namespace tabrosa {

void SurviveClosedPipes() {
  signal(SIGPIPE, SIG_IGN);
}

}  // namespace tabrosa
