// The one place where a failure of any kind becomes what users are told: the
// run and every other command alike show one message and end with status 1.
#ifndef SIDSTAR_PLATFORM_FAILURE_H_
#define SIDSTAR_PLATFORM_FAILURE_H_

#include <functional>
#include <string>

namespace sidstar {

// Runs `action` and returns its status. When it fails, `report` gets the
// failure's message and the status is kExitFailure: an Exception's own
// message, or "Out of memory" when memory runs out (std::bad_alloc, or a size
// the library refuses with std::length_error). Anything else, such as an
// interruption, passes through.
int StatusOrFailure(const std::function<int()>& action,
                    const std::function<void(const std::string&)>& report);

}  // namespace sidstar

#endif  // SIDSTAR_PLATFORM_FAILURE_H_
