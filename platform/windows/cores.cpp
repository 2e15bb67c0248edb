// Windows only.
#include "platform/cores.h"

#include <windows.h>

#include <bit>
#include <thread>

namespace tabrosa {

unsigned AvailableCores() {
  // The process's affinity, unlike the machine's count, follows "start /affinity" and job
  // limits.
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
    return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
  }
  const unsigned machine = std::thread::hardware_concurrency();
  return machine > 0 ? machine : 1;
}

}  // namespace tabrosa
