// A file or folder that the code behind these headers holds open, kept in the form the system
// gives it: a file descriptor on POSIX systems, a HANDLE on Windows. Callers only keep it.
#pragma once

#include <cstdint>

namespace tabrosa {

using SystemHandle = std::intptr_t;
// No file: -1 is no descriptor, and INVALID_HANDLE_VALUE on Windows.
inline constexpr SystemHandle kNoSystemHandle = -1;

}  // namespace tabrosa
