#include "convert/procedure_kind.h"

namespace sidstar {

const ProcedureKind kSidKind{"sid\\", "sid\\*.txt", "_SIDS]", "_SID_", false};
const ProcedureKind kStarKind{"star\\", "star\\*.txt", "_STARS]", "_STAR_", true};

}  // namespace sidstar
