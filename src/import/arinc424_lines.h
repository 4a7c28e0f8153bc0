// The source lines of one SID or STAR read from ARINC 424: a header line
// P|PROC|R| for each of its runways, then P|PROC.T|R| for each enroute
// transition T and runway R, with the points of their routes joined.
#ifndef SIDSTAR_IMPORT_ARINC424_LINES_H_
#define SIDSTAR_IMPORT_ARINC424_LINES_H_

#include <vector>

#include "import/arinc424_fix_table.h"
#include "import/arinc424_procedures.h"
#include "import/arinc424_runways.h"
#include "import/procedure_model.h"

namespace sidstar {

// Appends the lines of `procedure`, whose header lines `runways` gives
// (RunwayLinesOf), to `lines`; every fix of its routes is a valid entry of
// `fixes`. The common routes' points follow one another in order. A SID's
// line for runway R holds its runway transition's points, then the common
// ones; a STAR's the common ones, then its runway transition's. Then, for
// each enroute transition in order and each runway R in order, the
// transition's points: a SID's first one left out when it is the last of R's
// line, a STAR's last one when it is the first of R's line; such a line is
// written only with a point, R's own line always. No line holds one fix
// twice in a row: the second is left out. A point is the fix's identifier
// trimmed of spaces and its position as LatitudeField and LongitudeField.
void AppendProcedureLines(const Arinc424Procedure& procedure,
                          const std::vector<RunwayLine>& runways, const FixTable& fixes,
                          std::vector<ModelLine>& lines);

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_ARINC424_LINES_H_
