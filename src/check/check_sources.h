// `sidstar --check`: lists and reads the procedure sources exactly as a run
// would and reports what the run will make of them, writing, creating and
// deleting nothing.
#ifndef SIDSTAR_CHECK_CHECK_SOURCES_H_
#define SIDSTAR_CHECK_CHECK_SOURCES_H_

#include <ostream>

#include "platform/platform.h"

namespace sidstar {

// Checks the SID pass and then the STAR pass and writes the report to `out`:
// the findings of every listed source file in listing order, what the run
// will write for it, and a summary line per pass. Only lists, opens for
// reading, reads and closes through `platform`; shows no notice. Returns 0
// when there is no warning and 1 when there is one or more.
int CheckSources(Platform& platform, std::ostream& out);

}  // namespace sidstar

#endif  // SIDSTAR_CHECK_CHECK_SOURCES_H_
