/*
 * Fills in the constants for SID and STAR and sets the pass order, SID first.
 */
#include "convert/procedure_kind.h"

namespace sidstar {

const ProcedureKind kSidKind{"SID", "sid\\", "sid\\*.txt", "_SIDS]", "_SID_", false};
const ProcedureKind kStarKind{"STAR", "star\\", "star\\*.txt", "_STARS]", "_STAR_", true};
const ProcedureKind* const kPasses[2] = {&kSidKind, &kStarKind};

}  // namespace sidstar
