// `sidstar --check`: lists and reads the procedure sources exactly as a run
// would and reports what the run will make of them, writing, creating and
// deleting nothing.
#ifndef SIDSTAR_CHECK_CHECK_SOURCES_H_
#define SIDSTAR_CHECK_CHECK_SOURCES_H_

#include <ostream>
#include <string_view>

#include "check/check_form.h"
#include "platform/platform.h"

namespace sidstar {

// Checks every airport, SID and STAR files together (CheckAllAirports), and
// writes the report to `out` in `format`: in text each finding as
// "path:line: severity: text", airport by airport, then a summary line per
// pass. Only lists, opens for reading, reads and closes through `platform`;
// shows no notice. Returns 0 when there is no warning and 1 when there is
// one or more.
int CheckSources(Platform& platform, std::ostream& out, CheckFormat format = CheckFormat::kText);

// The same report for the one airport whose key equals `key` under ASCII
// case folding, its summaries counting its files only. When no source file
// has that key, writes "no source file has the airport key KEY" to `errors`,
// nothing to `out`, and returns 1.
int CheckSourcesOf(Platform& platform, std::string_view key, std::ostream& out,
                   std::ostream& errors, CheckFormat format = CheckFormat::kText);

}  // namespace sidstar

#endif  // SIDSTAR_CHECK_CHECK_SOURCES_H_
