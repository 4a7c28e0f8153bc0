// `sidstar --diff OLD [KEY]`: the changes since the tree OLD as text,
// airport by airport, procedure by procedure (or, for scripts, one line per
// changed procedure line), and a summary line.
#ifndef SIDSTAR_DIFF_DIFF_TEXT_H_
#define SIDSTAR_DIFF_DIFF_TEXT_H_

#include <optional>
#include <ostream>
#include <string_view>

#include "diff/cycle_diff.h"

namespace sidstar {

enum class DiffLevel { kProcedures, kLines };

// Writes to `out`, for every airport with a change, its folded key on a
// line of its own, then its changes with the file:line of each side, then
// the summary line.
//
// kProcedures: one head line per procedure change ("  renumbered SID
// \"ADELL7\" -> \"ADELL8\": kept 18 (old sid\KARR.txt:1, new sid\KARR.txt:1)")
// and under a changed or renumbered one a line for each of its lines not
// kept ("    added \"ADELL8.RW09\" runway \"09\" (new sid\KARR.txt:7)");
// then the moved points; the summary counts airports, procedures and moved
// points ("2 airports changed: 3 procedures (1 changed, ...), 1 point moved").
//
// kLines: one line per change of the line level ("  added SID \"AEX4\"
// runway \"RW04\" (new sid\KJFK.txt:7)"), summary "2 airports changed: 1
// changed, 0 renumbered, ...".
//
// Returns 0 when nothing changed, else 1. With `airport_key` that no source
// of either tree has, writes a message to `err` and nothing to `out`, and
// returns 1. Raises what DiffCycles raises.
int WriteDiffText(Platform& old_tree, Platform& new_tree,
                  std::optional<std::string_view> airport_key, DiffLevel level, std::ostream& out,
                  std::ostream& err);

// A procedure change's head without its places: "renumbered SID \"ZIMMR3\"
// -> \"ZIMMR4\": kept 7, changed 7, added 4, removed 3" or "added SID
// \"ZEYOU1\": 4 runways and transitions". Names quoted, control bytes escaped.
std::string ProcedureHead(const ProcedureOutline& outline);

// A line of a procedure change without its places: "changed \"A1.X\" runway
// \"01\": moved \"Y\"", "added ...", "removed ...", "runway renamed \"A1.X\"
// runway \"17L\" -> \"18L\"".
std::string LineDetailText(const LineDetail& detail);

// The summary line of the procedure level, the counts indexed by ChangeKind
// (kChanged to kAdded).
std::string ProcedureDiffSummary(uint64_t airports, const uint64_t (&counts)[4], uint64_t moved);

// The text of the summary line for these counts, indexed by ChangeKind.
std::string DiffSummary(uint64_t airports, const uint64_t (&counts)[5]);

// "no SID or STAR source file in either tree has the airport key \"X\"".
void ReportUnknownDiffAirport(std::ostream& err, std::string_view airport_key);

}  // namespace sidstar

#endif  // SIDSTAR_DIFF_DIFF_TEXT_H_
