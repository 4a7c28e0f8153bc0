/*
 * Opens the real backend at a command line folder, rewording only a failure to open a folder that
 * was named.
 */
#include "platform/system_platform.h"

namespace sidstar {

std::unique_ptr<Platform> MakeSystemPlatformHolding(
    const CommandLinePlace& place, const std::function<std::string(const EInOutError&)>& refusal) {
  if (place.folder.empty()) return MakeSystemPlatform();
  try {
    return MakeSystemPlatformAt(place.folder);
  } catch (const EInOutError& error) {
    throw Exception(refusal(error));
  }
}

}  // namespace sidstar
