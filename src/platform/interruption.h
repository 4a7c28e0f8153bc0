// The interruption that the system's handler noted (a signal on POSIX, a
// console control event on Windows), shared by the backends: the handler
// notes it, and the backend's calls raise it at the next safe point.
#ifndef SIDSTAR_PLATFORM_INTERRUPTION_H_
#define SIDSTAR_PLATFORM_INTERRUPTION_H_

#include <atomic>

namespace sidstar::interruption {

// What the handler noted: 0 for nothing yet, else the backend's own number
// of the interruption (the signal number on POSIX).
extern std::atomic<int> noted;
static_assert(std::atomic<int>::is_always_lock_free, "noted from a signal handler");

// Notes `what` (non-zero) unless an earlier interruption was noted; safe in
// a signal handler and from another thread.
inline void Note(int what) noexcept {
  int none = 0;
  noted.compare_exchange_strong(none, what);
}

// Raises EInterrupted the first time it is called after an interruption
// was noted.
void RaiseOnce();

// Raises EInterrupted when an interruption was noted and not raised yet.
// Costs one load otherwise, so it can stand in every read and write.
inline void Check() {
  if (noted.load(std::memory_order_relaxed) != 0) RaiseOnce();
}

}  // namespace sidstar::interruption

#endif  // SIDSTAR_PLATFORM_INTERRUPTION_H_
