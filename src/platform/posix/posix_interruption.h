// src/platform/posix: the POSIX backend, where the system's own headers may be seen.
// Interruptions by signal on POSIX.
#ifndef SIDSTAR_PLATFORM_POSIX_POSIX_INTERRUPTION_H_
#define SIDSTAR_PLATFORM_POSIX_POSIX_INTERRUPTION_H_

namespace sidstar::posix {

// Has SIGINT, SIGTERM and SIGHUP noted (interruption.h) instead of ending
// the process, except a signal the process ignores: a background job of a
// non-interactive shell is meant not to be stopped by the terminal's Ctrl+C.
// No SA_RESTART: a write blocked on a stopped terminal returns, so the
// interruption is seen.
void CatchInterruptionSignals();

// Ends the process by the signal noted, with its default action, so the
// parent sees it as the cause (a shell's $? is 128 + the signal). Returns
// 128 + the signal if the process still lives, 1 when none was noted.
int EndBySignalNoted();

}  // namespace sidstar::posix

#endif  // SIDSTAR_PLATFORM_POSIX_POSIX_INTERRUPTION_H_
