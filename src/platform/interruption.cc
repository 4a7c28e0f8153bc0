#include "platform/interruption.h"

#include "platform/errors.h"

namespace sidstar::interruption {

std::atomic<int> noted{0};

namespace {
// Raised once: what the run does afterwards to cut its region file back
// must not be interrupted again.
bool raised = false;
}  // namespace

void RaiseOnce() {
  if (raised) return;
  raised = true;
  throw EInterrupted();
}

}  // namespace sidstar::interruption
