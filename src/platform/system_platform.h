// The platform of the system sidstar was built for.
#ifndef SIDSTAR_PLATFORM_SYSTEM_PLATFORM_H_
#define SIDSTAR_PLATFORM_SYSTEM_PLATFORM_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/errors.h"
#include "platform/path_rules.h"
#include "platform/platform.h"

namespace sidstar {

// The real backend for this system. Also prepares the process so that a
// failure surfaces as an error number rather than a signal, and so that
// standard output gets the bytes written, line feeds as they are (Windows
// would make them CR LF).
std::unique_ptr<Platform> MakeSystemPlatform();

// The real backend with every path starting at the folder `root` (a path in
// the system's own form, relative to the working directory or absolute)
// instead of the working directory: for reading another tree. Raises the
// EInOutError of a root that is missing or no folder.
std::unique_ptr<Platform> MakeSystemPlatformAt(const std::string& root);

// The real backend in the folder that holds a path given on the command line
// (a command's DIR), `place` as PlaceOnCommandLine cuts it: MakeSystemPlatform()
// where that folder is the working directory, else MakeSystemPlatformAt of
// it. A folder the system cannot open raises the Exception whose message
// `refusal` makes of the EInOutError: the command's own words, naming the
// path, for what that path cannot be and why.
std::unique_ptr<Platform> MakeSystemPlatformHolding(
    const CommandLinePlace& place, const std::function<std::string(const EInOutError&)>& refusal);

// What the C library's last error says of a failed write to a standard
// stream: the I/O error number of a full disk, a file too large or a
// failing device; kErrorBrokenPipe when the reader has gone; 0 for anything
// else, which an unrelated call may have left.
int32_t LastStreamWriteError();

// Shows a notice as the system backend's ShowNotice does, for a failure
// before the backend exists.
void ShowNoticeWithoutPlatform(const std::string& text);

}  // namespace sidstar

#endif  // SIDSTAR_PLATFORM_SYSTEM_PLATFORM_H_
