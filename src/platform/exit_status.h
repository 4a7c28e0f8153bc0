// The exit statuses of the program, shared by a run and by --check.
#ifndef SIDSTAR_PLATFORM_EXIT_STATUS_H_
#define SIDSTAR_PLATFORM_EXIT_STATUS_H_

namespace sidstar {

constexpr int kExitSuccess = 0;
// A run that failed or converted nothing; a check that found warnings.
constexpr int kExitFailure = 1;
// A command line that names no mode.
constexpr int kExitUsage = 2;

}  // namespace sidstar

#endif  // SIDSTAR_PLATFORM_EXIT_STATUS_H_
