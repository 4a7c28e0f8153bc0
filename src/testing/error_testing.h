// Test helper: the I/O error number an action raises.
#ifndef SIDSTAR_TESTING_ERROR_TESTING_H_
#define SIDSTAR_TESTING_ERROR_TESTING_H_

#include <cstdint>
#include <functional>
#include <string>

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

// The message of the failure (any Exception) that `action` raises, or "" when
// it raises none.
inline std::string FailureMessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& failure) {
    return failure.Message();
  }
  return "";
}

}  // namespace sidstar

#endif  // SIDSTAR_TESTING_ERROR_TESTING_H_
