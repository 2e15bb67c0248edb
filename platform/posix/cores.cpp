#include "platform/cores.h"

#include <sched.h>

#include <thread>

namespace tabrosa {

unsigned AvailableCores() {
  // The affinity mask, unlike the machine's count, follows taskset and container limits.
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof cores, &cores) == 0) {
    const int count = CPU_COUNT(&cores);
    if (count > 0) return static_cast<unsigned>(count);
  }
  const unsigned machine = std::thread::hardware_concurrency();
  return machine > 0 ? machine : 1;
}

}  // namespace tabrosa
