// src/platform/posix: the POSIX backend, where the system's own headers may be seen.
#include "platform/posix/posix_interruption.h"

#include <signal.h>

#include "platform/interruption.h"

namespace sidstar::posix {
namespace {

// Arriving signals are only noted; the process lives on until EndBySignalNoted restores the
// default action and raises the same signal again.
constexpr int kCaughtSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void NoteSignal(int signal) { interruption::Note(signal); }

}  // namespace

void CatchInterruptionSignals() {
  struct sigaction action = {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  // Each caught signal is blocked while the handler runs, so one cannot interrupt the noting of
  // another.
  for (const int signal : kCaughtSignals) sigaddset(&action.sa_mask, signal);
  for (const int signal : kCaughtSignals) {
    struct sigaction old = {};
    // The null action only queries, so an ignored signal stays ignored throughout.
    if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

int EndBySignalNoted() {
  const int signal = interruption::noted.load();
  if (signal == 0) return 1;
  ::signal(signal, SIG_DFL);
  // While blocked, a raised signal would stay pending and the process would live on.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
  // SIGINT, 2, gives 130.
  return 128 + signal;
}

}  // namespace sidstar::posix
