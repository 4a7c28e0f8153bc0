// src/platform/win32: the Win32 backend, where <windows.h> may be seen.
#include <windows.h>

#include <algorithm>
#include <bit>
#include <thread>

#include "platform/processors.h"

namespace sidstar {

unsigned ProcessorsOfThisProcess() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  // The mask covers the processor group the process runs in.
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
    return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace sidstar
