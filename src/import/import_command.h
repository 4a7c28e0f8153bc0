// The command `sidstar --import SOURCE DIR` on the system's own file system.
#ifndef SIDSTAR_IMPORT_IMPORT_COMMAND_H_
#define SIDSTAR_IMPORT_IMPORT_COMMAND_H_

#include <ostream>
#include <string>

namespace sidstar {

// Imports the procedure XML at SOURCE (one file, or a folder searched
// through) into the new folder DIR (any path) as ImportProcedures does,
// catching interruptions so that nothing is left behind, and returns the
// exit status: 0 done, 1 refused or failed (the reason on `err`). An
// interruption ends the process as the signal asks, once all is removed.
int ImportCommand(const std::string& source, const std::string& dir, std::ostream& out,
                  std::ostream& err);

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_IMPORT_COMMAND_H_
