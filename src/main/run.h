// The run: reset the output folder, convert every SID source file, then every
// STAR source file, and turn any failure into one notice and a failed status.
#ifndef SIDSTAR_MAIN_RUN_H_
#define SIDSTAR_MAIN_RUN_H_

#include "convert/procedure_kind.h"
#include "convert/sources.h"
#include "platform/exit_status.h"
#include "platform/platform.h"

namespace sidstar {

// Converts every file that the kind's listing gives, in listing order. A
// missing source folder, or one without a matching name, converts nothing.
// Catches nothing: a conversion failure, or a listing that fails, passes
// through unchanged.
void RunPass(Platform& platform, const ProcedureKind& kind);

// One whole run in the working directory. Returns 0 after a complete run and
// 1 after a failure notice or when "Sid_Star" could not be created (with the
// notice "Could NOT create Sid_Star").
int Run(Platform& platform);

}  // namespace sidstar

#endif  // SIDSTAR_MAIN_RUN_H_
