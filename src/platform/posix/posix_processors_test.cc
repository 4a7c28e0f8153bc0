// src/platform/posix: the POSIX backend, where the system's own headers may be seen.
#include <gtest/gtest.h>
#include <sched.h>

#include "platform/processors.h"

namespace sidstar {
namespace {

// Bound to some processors (as taskset binds it), the process counts those
// only.
TEST(PosixProcessorsTest, CountsTheProcessorsTheProcessIsBoundTo) {
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  EXPECT_EQ(ProcessorsOfThisProcess(), static_cast<unsigned>(CPU_COUNT(&allowed)));
  int first = 0;
  while (!CPU_ISSET(first, &allowed)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const unsigned bound = ProcessorsOfThisProcess();
  ASSERT_EQ(sched_setaffinity(0, sizeof allowed, &allowed), 0);
  EXPECT_EQ(bound, 1u);
}

}  // namespace
}  // namespace sidstar
