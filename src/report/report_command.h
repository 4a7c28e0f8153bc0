// The command `sidstar --report DIR [--diff OLD]`: the review site of the
// working directory's sources, written into the folder DIR.
#ifndef SIDSTAR_REPORT_REPORT_COMMAND_H_
#define SIDSTAR_REPORT_REPORT_COMMAND_H_

#include <optional>

#include "platform/command_run.h"

namespace sidstar {

// Takes DIR, or DIR --diff OLD. DIR is any path ("../review", "/tmp/site");
// its folder is reached first, and one that cannot be reached is refused
// before anything is written ("DIR: cannot be made a report folder (a
// folder on the way is missing or the name is not valid); nothing
// written"). Writes the site as WriteReport does, with the changes since OLD
// (OpenOldTree) where given, and returns the exit status: 0 done, 1 refused,
// unwritable, a source unreadable or a failure (its notice on standard
// error), as RunOnSystem runs it. None for other arguments.
std::optional<int> ReportCommand(CommandArguments arguments);

}  // namespace sidstar

#endif  // SIDSTAR_REPORT_REPORT_COMMAND_H_
