// Pairs the procedures of one airport and kind across the two sides and
// records what differs: changed, renumbered, removed and added.
#ifndef SIDSTAR_DIFF_PROCEDURE_MATCH_H_
#define SIDSTAR_DIFF_PROCEDURE_MATCH_H_

#include <string>
#include <string_view>
#include <vector>

#include "diff/airport_sides.h"

namespace sidstar {

// The Id with every run of ASCII digits replaced by one "#": "AEX3" and
// "AEX4" both give "AEX#", "BNDTO6.15B" gives "BNDTO#.#B".
std::string DigitPattern(std::string_view id);

// Whether two point sequences are the same: names and coordinate texts.
bool SamePoints(const std::vector<DiffPoint>& a, const std::vector<DiffPoint>& b);

// By name: inserted, removed, and moved to other coordinate texts.
PointEdits EditsBetween(const std::vector<DiffPoint>& old_points,
                        const std::vector<DiffPoint>& new_points);

// Appends to `changes` the procedure changes of one airport and kind, in
// the order cycle_diff.h states.
void MatchProcedures(std::string_view airport, const ProcedureKind& kind,
                     const std::vector<DiffProcedure>& old_side,
                     const std::vector<DiffProcedure>& new_side, std::vector<Change>& changes);

}  // namespace sidstar

#endif  // SIDSTAR_DIFF_PROCEDURE_MATCH_H_
