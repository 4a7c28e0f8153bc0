// Test helper: the I/O error number an action raises.
#ifndef SIDSTAR_TESTING_ERROR_TESTING_H_
#define SIDSTAR_TESTING_ERROR_TESTING_H_

#include <cstdint>
#include <functional>

#include "platform/errors.h"

namespace sidstar {

// The number of the EInOutError that `action` raises, or 0 when it raises none.
inline int32_t ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EInOutError& error) {
    return error.Number();
  }
  return 0;
}

}  // namespace sidstar

#endif  // SIDSTAR_TESTING_ERROR_TESTING_H_
