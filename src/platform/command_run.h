// What the commands other than the run share: the arguments they are given,
// the system's platform they work on, a failure as one notice, and standard
// output that could not be written as a failure.
#ifndef SIDSTAR_PLATFORM_COMMAND_RUN_H_
#define SIDSTAR_PLATFORM_COMMAND_RUN_H_

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "platform/platform.h"

namespace sidstar {

// The arguments that follow a command's mode on the command line: for
// "sidstar --check --format=json ABCD", "--format=json" and "ABCD". A command
// returns its exit status, or none for arguments it does not take, for which
// the caller shows the usage.
using CommandArguments = std::span<char* const>;

// The argument at `at`, none where the arguments end before it.
std::optional<std::string_view> ArgumentAt(CommandArguments arguments, size_t at);

// Runs `command` on the system's platform of the working directory and
// returns its status. A failure that StatusOrFailure catches goes to
// standard error as one notice line (OneLineNotice), after whatever the
// command wrote to standard output, and the status is kExitFailure.
int RunOnSystem(const std::function<int(Platform&)>& command);

// RunOnSystem for a command whose result is what it writes to standard
// output. Output that could not be written is a failure (kExitFailure), said
// on standard error with its cause in words ("standard output could not be
// written (disk full)"), silently where the reader has gone.
int RunWritingToStdout(const std::function<int(Platform&)>& write);

}  // namespace sidstar

#endif  // SIDSTAR_PLATFORM_COMMAND_RUN_H_
