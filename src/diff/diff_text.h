// `sidstar --diff OLD [KEY]`: the changes since the tree OLD as text, one
// line per change, airport by airport, and a summary line.
#ifndef SIDSTAR_DIFF_DIFF_TEXT_H_
#define SIDSTAR_DIFF_DIFF_TEXT_H_

#include <optional>
#include <ostream>
#include <string_view>

#include "diff/cycle_diff.h"

namespace sidstar {

// Writes to `out`, for every airport with a change, its folded key on a
// line of its own and one indented line per change naming the file:line of
// each side ("  added SID \"AEX4\" runway \"RW04\" (new sid\KJFK.txt:7)"),
// then the summary line ("2 airports changed: 1 changed, 0 renumbered, ...").
// Returns 0 when nothing changed, else 1. With `airport_key` that no source
// of either tree has, writes a message to `err` and nothing to `out`, and
// returns 1. Raises what DiffCycles raises.
int WriteDiffText(Platform& old_tree, Platform& new_tree,
                  std::optional<std::string_view> airport_key, std::ostream& out,
                  std::ostream& err);

// The text of the summary line for these counts, indexed by ChangeKind.
std::string DiffSummary(uint64_t airports, const uint64_t (&counts)[5]);

// "no SID or STAR source file in either tree has the airport key \"X\"".
void ReportUnknownDiffAirport(std::ostream& err, std::string_view airport_key);

}  // namespace sidstar

#endif  // SIDSTAR_DIFF_DIFF_TEXT_H_
