// The source lines of one SID or STAR read from ARINC 424: a header line
// P|PROC|R| for each of its runways, then P|PROC.T|R| for each enroute
// transition T and runway R, with the points of their routes joined.
#ifndef SIDSTAR_IMPORT_ARINC424_LINES_H_
#define SIDSTAR_IMPORT_ARINC424_LINES_H_

#include <cstdint>
#include <vector>

#include "import/arinc424_fix_table.h"
#include "import/arinc424_procedures.h"
#include "import/arinc424_runways.h"
#include "import/procedure_model.h"

namespace sidstar {

// The point of every entry of `fixes` that a leg takes the position of, by
// entry number, as a line shows it: the identifier trimmed of spaces and
// the position as LatitudeField and LongitudeField; made once, though a
// point stands in the lines of many runways. Empty for the other entries.
std::vector<ModelPoint> PointsOf(const FixTable& fixes);

// What AppendProcedureLines works in, kept from one procedure to the next:
// a cycle's lines would otherwise cost allocations and frees each.
struct LineScratch {
  std::vector<std::vector<ModelPoint>> points;  // of lines handed on, emptied
  std::vector<std::vector<uint32_t>> own;       // the fixes of each runway's line
  std::vector<uint32_t> common, enroute;
};

// Moves the point vectors of `lines` into `scratch`, emptied.
void KeepPoints(std::vector<ModelLine>& lines, LineScratch& scratch);

// Appends the lines of `procedure`, whose header lines `runways` gives
// (RunwayLinesOf), to `lines`; `points` (PointsOf) holds every fix of its
// routes. The common routes' points follow one another in order. A SID's
// line for runway R holds its runway transition's points, then the common
// ones; a STAR's the common ones, then its runway transition's. Then, for
// each enroute transition in order and each runway R in order, the
// transition's points: a SID's first one left out when it is the last of R's
// line, a STAR's last one when it is the first of R's line; such a line is
// written only with a point, R's own line always. No line holds one fix
// twice in a row: the second is left out. The lines' point vectors come from
// `scratch` while it holds any.
void AppendProcedureLines(const Arinc424Procedure& procedure,
                          const std::vector<RunwayLine>& runways,
                          const std::vector<ModelPoint>& points, std::vector<ModelLine>& lines,
                          LineScratch& scratch);

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_ARINC424_LINES_H_
