/*
 * Runs an action and turns the failures it knows into one reported message and a fixed status.
 */
#include "platform/failure.h"

#include <new>
#include <stdexcept>

#include "platform/errors.h"
#include "platform/exit_status.h"

namespace sidstar {

int StatusOrFailure(const std::function<int()>& action,
                    const std::function<void(const std::string&)>& report) {
  try {
    return action();
  } catch (const Exception& failure) {
    report(failure.Message());
  } catch (const std::bad_alloc&) {
    // Borrows the text of EOutOfMemory, so both library exceptions read like sidstar's own.
    report(EOutOfMemory().Message());
  } catch (const std::length_error&) {
    report(EOutOfMemory().Message());
  }
  return kExitFailure;
}

}  // namespace sidstar
