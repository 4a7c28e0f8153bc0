// The command `sidstar --import SOURCE DIR` on the system's own file system.
#ifndef SIDSTAR_IMPORT_IMPORT_COMMAND_H_
#define SIDSTAR_IMPORT_IMPORT_COMMAND_H_

#include <optional>

#include "platform/command_run.h"

namespace sidstar {

// Takes the arguments SOURCE DIR. Imports the procedure XML at SOURCE (one
// file, or a folder searched through) into the new folder DIR (any path) as
// ImportProcedures does, its summary on standard output, catching
// interruptions so that nothing is left behind, and returns the exit status:
// 0 done, 1 refused or failed (the reason on standard error). An
// interruption ends the process as the signal asks, once all is removed.
// None for other arguments.
std::optional<int> ImportCommand(CommandArguments arguments);

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_IMPORT_COMMAND_H_
