// How many processors this process may run on.
#ifndef SIDSTAR_PLATFORM_PROCESSORS_H_
#define SIDSTAR_PLATFORM_PROCESSORS_H_

namespace sidstar {

// The processors the system lets this process run on, at least 1: fewer
// than the machine has when it is bound to some (taskset, an affinity
// mask), which std::thread::hardware_concurrency() does not see.
unsigned ProcessorsOfThisProcess();

}  // namespace sidstar

#endif  // SIDSTAR_PLATFORM_PROCESSORS_H_
