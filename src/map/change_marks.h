// What the map marks of the changes since an older cycle: the procedures
// changed, renumbered or added, and the points moved.
#ifndef SIDSTAR_MAP_CHANGE_MARKS_H_
#define SIDSTAR_MAP_CHANGE_MARKS_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "diff/cycle_diff.h"
#include "map/airport_model.h"

namespace sidstar {

// A change without its points: what a page lists and the map marks, small
// enough to keep for a whole cycle.
struct ChangeNote {
  ChangeKind change;
  std::string kind;  // "SID", "STAR", or empty for a moved point
  std::string id;
  std::string old_id;
  std::string runway;
  std::string point_name;
  double distance_nm = 0;
  std::string old_where;  // "sid\KDEN.txt:12", or empty
  std::string new_source;
  uint64_t new_line = 0;
  // All but a moved point: the procedure change it belongs to, shared by
  // all its lines.
  std::shared_ptr<const ProcedureChange> procedure;
};

ChangeNote NoteOf(const Change& change);

enum class ProcedureMark : uint8_t { kNone, kChanged, kAdded };

struct ChangeMarks {
  std::vector<ProcedureMark> procedures;  // one per model procedure
  std::vector<bool> moved;                // one per model point
};

// Marks the procedures of `model` that `notes` name by their source and
// header line, and the points named by moves.
ChangeMarks MarkChanges(const MapAirport& model, const std::vector<ChangeNote>& notes);

}  // namespace sidstar

#endif  // SIDSTAR_MAP_CHANGE_MARKS_H_
