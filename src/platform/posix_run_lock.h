// One run at a time per working directory, on POSIX.
#ifndef SIDSTAR_PLATFORM_POSIX_RUN_LOCK_H_
#define SIDSTAR_PLATFORM_POSIX_RUN_LOCK_H_

#include "platform/posix_walk.h"

namespace sidstar::posix {

// Takes an exclusive flock() on the working directory itself and keeps it
// in `held`: the lock goes with the descriptor, so the system releases it
// when the process ends, however it ends, and leaves no file behind. Returns
// false when another process holds it. Where the file system offers no such
// lock the run goes on without one, as it did before there was a lock.
// Raises when the working directory cannot be opened.
bool LockWorkingFolder(UniqueFd& held);

}  // namespace sidstar::posix

#endif  // SIDSTAR_PLATFORM_POSIX_RUN_LOCK_H_
