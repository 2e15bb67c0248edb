// Windows only: failures with the system's own words for them.
#pragma once

#include "fileio/io_result.h"

namespace tabrosa {

// A failure whose reason is the system's message for the error code `error` (FormatMessage),
// e.g. "Access is denied.", in the user's language.
IoResult SystemFailure(unsigned long error);
// SystemFailure for the calling thread's last error (GetLastError).
IoResult LastSystemFailure();

}  // namespace tabrosa
