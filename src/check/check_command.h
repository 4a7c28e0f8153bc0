// The command `sidstar --check [--format=F] [KEY]` on the working directory.
#ifndef SIDSTAR_CHECK_CHECK_COMMAND_H_
#define SIDSTAR_CHECK_CHECK_COMMAND_H_

#include <optional>

#include "platform/command_run.h"

namespace sidstar {

// Takes at most one --format=F (text, json or sarif; text where none is
// given) and at most one KEY, in either order. Checks every airport's sources
// as CheckSources does, or with KEY that airport's as CheckSourcesOf does,
// the report on standard output, and returns the exit status: 0 no warning,
// 1 one or more warnings, an unknown KEY or a failure (its notice on standard
// error), as RunWritingToStdout runs it. None for other arguments.
std::optional<int> CheckCommand(CommandArguments arguments);

}  // namespace sidstar

#endif  // SIDSTAR_CHECK_CHECK_COMMAND_H_
