// Windows only.
#include "platform/signals.h"

namespace tabrosa {

void SurviveClosedPipes() {
  // Windows has no signal for it: a write to a pipe whose reader has gone fails, and the
  // failure is reported.
}

}  // namespace tabrosa
