/*
 * Cuts full changes down to notes, then finds what those notes touch in an airport's model. The
 * two halves meet on source path and header line: NoteOf keeps them apart for the new side, and
 * MarkChanges looks them up.
 */
#include "map/change_marks.h"

#include <map>
#include <utility>

#include "text/text.h"

namespace sidstar {
namespace {

std::string Where(const ChangeSide& side) { return side.source + ":" + DecimalText(side.line); }

}  // namespace

ChangeNote NoteOf(const Change& change) {
  ChangeNote note{change.change,
                  change.kind != nullptr ? std::string(change.kind->name) : std::string(),
                  change.id,
                  change.old_id,
                  change.runway,
                  change.point_name,
                  change.distance_nm,
                  {},
                  {},
                  0,
                  change.procedure};
  if (change.old_side) {
    note.old_where = Where(*change.old_side);
  }
  if (change.new_side) {
    note.new_source = change.new_side->source;
    note.new_line = change.new_side->line;
  }
  return note;
}

ChangeMarks MarkChanges(const MapAirport& model, const std::vector<ChangeNote>& notes) {
  ChangeMarks marks{std::vector<ProcedureMark>(model.procedures.size(), ProcedureMark::kNone),
                    std::vector<bool>(model.points.size(), false)};
  std::map<std::pair<std::string, uint64_t>, size_t> by_header;
  for (size_t n = 0; n < model.procedures.size(); ++n) {
    const ModelProcedure& procedure = model.procedures[n];
    by_header[{model.files[procedure.file].path, procedure.line}] = n;
  }
  for (const ChangeNote& note : notes) {
    // Moves are matched by name alone, so all points sharing the name are marked, whatever their
    // coordinates.
    if (note.change == ChangeKind::kMoved) {
      for (size_t i = 0; i < model.points.size(); ++i) {
        if (model.points[i].name == note.point_name) marks.moved[i] = true;
      }
      continue;
    }
    const auto found = by_header.find({note.new_source, note.new_line});
    // A note without a new side, or from another airport's file, finds no header and marks
    // nothing.
    if (found == by_header.end()) continue;
    // Anything not added counts as changed; of several notes on one header, the last decides.
    marks.procedures[found->second] =
        note.change == ChangeKind::kAdded ? ProcedureMark::kAdded : ProcedureMark::kChanged;
  }
  return marks;
}

}  // namespace sidstar
