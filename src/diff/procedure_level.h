// The procedure level of a diff: the lines of one airport and kind taken
// together by the name of their Ids, paired across the two sides, and what
// became of each line inside a pair.
//
// A name on both sides pairs with itself; then each remaining OLD name, in
// order of first appearance, pairs with the first remaining new one that is
// equal once every run of digits is read as one placeholder (renumbered);
// the rest are removed or added. Inside a pair, lines meet by (transition,
// runway), the k-th occurrence the k-th: kept with the same points, changed
// with others. Of the lines left, each OLD line in order meets the first new
// one with the same transition and the same points (runway renamed); the
// rest are added and removed. A pair of one name whose lines are all kept
// is no change.
#ifndef SIDSTAR_DIFF_PROCEDURE_LEVEL_H_
#define SIDSTAR_DIFF_PROCEDURE_LEVEL_H_

#include <memory>
#include <span>
#include <vector>

#include "diff/airport_sides.h"

namespace sidstar {

// Appends to `procedures` the procedure changes of one airport and kind in
// the order cycle_diff.h states, and sets the `procedure` of each of
// `line_changes`: the line changes MatchProcedures found for the same
// airport and kind.
void MatchProcedureLevel(const ProcedureKind& kind, const std::vector<DiffProcedure>& old_side,
                         const std::vector<DiffProcedure>& new_side,
                         std::vector<std::shared_ptr<const ProcedureChange>>& procedures,
                         std::span<Change> line_changes);

}  // namespace sidstar

#endif  // SIDSTAR_DIFF_PROCEDURE_LEVEL_H_
