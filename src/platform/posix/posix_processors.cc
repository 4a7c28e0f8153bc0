// src/platform/posix: the POSIX backend, where the system's own headers may be seen.
#include <sched.h>

#include <algorithm>
#include <thread>

#include "platform/processors.h"

namespace sidstar {

unsigned ProcessorsOfThisProcess() {
#ifdef CPU_COUNT
  cpu_set_t allowed;
  // Fails where the machine has more processors than a cpu_set_t holds.
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    return std::max(1, CPU_COUNT(&allowed));
  }
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace sidstar
