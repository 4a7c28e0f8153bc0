// The platform of the system sidstar was built for.
#ifndef SIDSTAR_PLATFORM_SYSTEM_PLATFORM_H_
#define SIDSTAR_PLATFORM_SYSTEM_PLATFORM_H_

#include <memory>
#include <string>

#include "platform/platform.h"

namespace sidstar {

// The real backend for this system. Also prepares the process so that a
// failure surfaces as an error number rather than a signal.
std::unique_ptr<Platform> MakeSystemPlatform();

// Shows a notice as the system backend's ShowNotice does, for a failure
// before the backend exists.
void ShowNoticeWithoutPlatform(const std::string& text);

}  // namespace sidstar

#endif  // SIDSTAR_PLATFORM_SYSTEM_PLATFORM_H_
