// The run: reset the output folder, convert every SID source file, then every
// STAR source file, and turn any failure into one notice and a failed status.
#ifndef SIDSTAR_MAIN_RUN_H_
#define SIDSTAR_MAIN_RUN_H_

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/exit_status.h"
#include "platform/platform.h"

namespace sidstar {

// The file whose lock lets one run at a time work in the working directory.
// It sits beside the output folder, not in it, so the reset never meets it.
constexpr const char* kRunLockFile = "Sid_Star.lock";

// The notice of a run that finds another run working in the same folder.
constexpr std::string_view kAnotherRunNotice = "Another run of sidstar is using this folder";

// The notice of a run in a folder whose file system offers no locks: the run
// goes on, as the only one the user started, but says that it could not keep
// others out.
constexpr std::string_view kNoLockNotice =
    "No lock on Sid_Star.lock: the file system of this folder offers none, so this run "
    "cannot keep another run of sidstar out of the folder";

// One whole run in the working directory. Returns 0 after a complete run and
// 1 after a failure notice or when "Sid_Star" could not be created (with the
// notice "Could NOT create Sid_Star"). A run that finds another run holding
// the working directory's lock touches nothing and returns 1 after the
// notice kAnotherRunNotice; one that finds no locks at all shows
// kNoLockNotice and goes on. An interruption cuts the open region file back
// like a failure, shows nothing and ends the process by
// Platform::EndInterrupted, whose status this returns where the process
// goes on.
int Run(Platform& platform);

// Makes the platform with `make_platform`, then runs on it. When making it
// fails for want of memory, `show_without_platform` shows "Out of memory"
// and the status is 1, as for a run that fails later.
int RunOn(const std::function<std::unique_ptr<Platform>()>& make_platform,
          const std::function<void(const std::string&)>& show_without_platform);

}  // namespace sidstar

#endif  // SIDSTAR_MAIN_RUN_H_
