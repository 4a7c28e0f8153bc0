/*
 * Groups the lines of each side by the name part of their Ids, pairs the groups across the sides,
 * then compares the lines inside each pair. Control runs in a fixed order: pairing sets the
 * groups' partners, recording turns pairs and leftovers into shared records and notes each
 * record's index on its groups, and attribution goes from a line change's name to its group and on
 * to that record. Groups, lines and records refer to one another by index, while names are views
 * into the caller's vectors, which must stay unchanged until the work is done.
 */
#include "diff/procedure_level.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "diff/procedure_match.h"

namespace sidstar {
namespace {

// The largest size_t, which no vector index reaches; it stands for no partner, no record, or no
// line on that side.
constexpr size_t kNone = static_cast<size_t>(-1);

// The lines of one name, in the side's order.
struct NameGroup {
  std::string_view name;
  // Indices into Side::lines. GroupByName creates a group together with its first line, so the
  // list is never empty afterwards and front() may be taken without a check.
  std::vector<size_t> lines;
  size_t partner = kNone;  // the other side's group it pairs with
  size_t outline = kNone;  // its entry among the airport kind's changes
};

// `groups` is in order of first appearance, which the pairing and the output order rest on;
// `by_name` gives a name's index in `groups`.
struct Side {
  const std::vector<DiffProcedure>& lines;
  std::vector<NameGroup> groups;
  std::unordered_map<std::string_view, size_t> by_name;
};

void GroupByName(Side& side) {
  for (size_t i = 0; i < side.lines.size(); ++i) {
    const std::string_view name = ProcedureName(side.lines[i].id);
    // groups.size() is the right index only because a new name's group is pushed at once; for a
    // known name try_emplace leaves the stored index alone.
    const auto [at, added] = side.by_name.try_emplace(name, side.groups.size());
    if (added) side.groups.push_back(NameGroup{name, {}});
    side.groups[at->second].lines.push_back(i);
  }
}

// Reads the same three fields SamePoints compares, so equal sequences get equal hashes. A field
// that SamePoints ignores must not be added here, or runway renames would be missed.
size_t PointsHash(const std::vector<DiffPoint>& points) {
  size_t hash = points.size();
  for (const DiffPoint& point : points) {
    for (const std::string* field : {&point.name, &point.latitude, &point.longitude}) {
      // The multiplication comes before the XOR, so the order of fields and points counts.
      // Overflow wraps, as size_t is unsigned.
      hash = hash * 1000003 ^ std::hash<std::string_view>()(*field);
    }
  }
  return hash;
}

// The standard library has no hash for std::pair. The second member is already a hash from
// PointsHash and goes in as it is.
struct ShapeHash {
  size_t operator()(const std::pair<std::string_view, size_t>& shape) const {
    return std::hash<std::string_view>()(shape.first) * 31 ^ shape.second;
  }
};

// What follows the name in the Id, separator included: "A1.X" with the name "A1" leaves ".X", and
// an Id that is all name leaves an empty view. The result points into line.id.
std::string_view TransitionOf(const DiffProcedure& line) {
  return std::string_view(line.id).substr(ProcedureName(line.id).size());
}

// Leaves the points empty, since a procedure record needs just the place; SideOf in
// procedure_match.cc fills them in.
ChangeSide PlaceOf(const DiffProcedure& line) { return ChangeSide{line.source, line.line, {}}; }

// What became of the lines of one pair of procedures.
struct PairOutcome {
  // Indexed by LineFate. Kept lines are counted here but have no entry in `details`, so empty
  // details mean that all lines were kept.
  uint64_t lines[5] = {};
  std::vector<LineDetail> details;
};

// Compares the lines of two paired groups. It holds references into the sides and groups and moves
// its results out, so it is built for a single Compare call.
class PairComparison {
 public:
  PairComparison(const Side& old_side, const NameGroup& old_group, const Side& new_side,
                 const NameGroup& new_group)
      : old_(old_side.lines),
        new_(new_side.lines),
        old_lines_(old_group.lines),
        new_lines_(new_group.lines),
        old_met_(old_lines_.size()),
        new_met_(new_lines_.size()) {}

  // Exact meetings go first, so a line whose transition and runway are found on the other side is
  // never taken as a runway rename. What neither pass met is then added or removed.
  PairOutcome Compare() {
    MeetByTransitionAndRunway();
    MeetRenamedRunways();
    PairOutcome outcome;
    for (size_t n = 0; n < new_lines_.size(); ++n) {
      if (!new_met_[n]) added_.push_back(Detail(LineFate::kAdded, kNone, n));
    }
    for (size_t o = 0; o < old_lines_.size(); ++o) {
      if (!old_met_[o]) removed_.push_back(Detail(LineFate::kRemoved, o, kNone));
    }
    outcome.lines[static_cast<int>(LineFate::kKept)] = kept_;
    // The order of this list is the order of the details in the output: changed, added, removed,
    // runway renamed.
    for (std::vector<LineDetail>* part : {&changed_, &added_, &removed_, &renamed_}) {
      for (LineDetail& detail : *part) {
        ++outcome.lines[static_cast<int>(detail.fate)];
        outcome.details.push_back(std::move(detail));
      }
    }
    return outcome;
  }

 private:
  // `o` and `n` are positions within the group, as in the met flags, and are mapped here to the
  // side's own line indices.
  const DiffProcedure& Old(size_t o) const { return old_[old_lines_[o]]; }
  const DiffProcedure& New(size_t n) const { return new_[new_lines_[n]]; }

  // The k-th occurrence of a (transition, runway) meets the k-th.
  void MeetByTransitionAndRunway() {
    std::map<std::pair<std::string_view, std::string_view>, std::deque<size_t>> old_by_key;
    for (size_t o = 0; o < old_lines_.size(); ++o) {
      old_by_key[{TransitionOf(Old(o)), Old(o).runway}].push_back(o);
    }
    for (size_t n = 0; n < new_lines_.size(); ++n) {
      const auto found = old_by_key.find({TransitionOf(New(n)), New(n).runway});
      // A used-up queue stays in the map, so surplus new duplicates end here unmet and are later
      // added.
      if (found == old_by_key.end() || found->second.empty()) continue;
      const size_t o = found->second.front();
      found->second.pop_front();
      // Set even when the points differ: a changed line has found its counterpart and must stay
      // out of the rename pass.
      old_met_[o] = new_met_[n] = true;
      if (SamePoints(Old(o).points, New(n).points)) {
        ++kept_;
      } else {
        changed_.push_back(Detail(LineFate::kChanged, o, n));
      }
    }
  }

  // Through an index of the new lines left by transition and a hash of
  // their points, so that an old line looks only at new ones that are
  // nearly sure to match; each bucket keeps the working tree's order.
  void MeetRenamedRunways() {
    std::unordered_map<std::pair<std::string_view, size_t>, std::deque<size_t>, ShapeHash>
        new_by_shape;
    for (size_t n = 0; n < new_lines_.size(); ++n) {
      if (new_met_[n]) continue;
      new_by_shape[{TransitionOf(New(n)), PointsHash(New(n).points)}].push_back(n);
    }
    for (size_t o = 0; o < old_lines_.size(); ++o) {
      if (old_met_[o]) continue;
      const auto found = new_by_shape.find({TransitionOf(Old(o)), PointsHash(Old(o).points)});
      if (found == new_by_shape.end()) continue;
      // Only a hash collision leaves a line ahead of the match, so the match
      // nearly always leaves from the front.
      std::deque<size_t>& bucket = found->second;
      for (auto n = bucket.begin(); n != bucket.end(); ++n) {
        // An equal hash does not prove equal points, so they are compared in full.
        if (!SamePoints(Old(o).points, New(*n).points)) continue;
        old_met_[o] = new_met_[*n] = true;
        // The runways surely differ here, because the first pass leaves lines of one transition
        // and runway on at most one side.
        renamed_.push_back(Detail(LineFate::kRunwayRenamed, o, *n));
        // Erasing invalidates the deque's iterators, so the loop must end right after it.
        bucket.erase(n);
        break;
      }
    }
  }

  // At least one of `o` and `n` must be a real position. The new line is shown when there is one,
  // so a rename has the new runway in `runway` and the old in `old_runway`.
  LineDetail Detail(LineFate fate, size_t o, size_t n) const {
    LineDetail detail;
    detail.fate = fate;
    const DiffProcedure& shown = n != kNone ? New(n) : Old(o);
    detail.id = shown.id;
    detail.runway = shown.runway;
    if (o != kNone) detail.old_side = PlaceOf(Old(o));
    if (n != kNone) detail.new_side = PlaceOf(New(n));
    if (fate == LineFate::kRunwayRenamed) detail.old_runway = Old(o).runway;
    if (fate == LineFate::kChanged) detail.edits = EditsBetween(Old(o).points, New(n).points);
    return detail;
  }

  const std::vector<DiffProcedure>& old_;
  const std::vector<DiffProcedure>& new_;
  const std::vector<size_t>& old_lines_;
  const std::vector<size_t>& new_lines_;
  std::vector<bool> old_met_;
  std::vector<bool> new_met_;
  uint64_t kept_ = 0;
  std::vector<LineDetail> changed_, added_, removed_, renamed_;
};

// The pairing of one airport kind's procedures, and the changes it finds.
class ProcedurePairing {
 public:
  ProcedurePairing(const ProcedureKind& kind, const std::vector<DiffProcedure>& old_lines,
                   const std::vector<DiffProcedure>& new_lines,
                   std::vector<std::shared_ptr<const ProcedureChange>>& procedures)
      : kind_(kind), old_{old_lines, {}, {}}, new_{new_lines, {}, {}}, procedures_(procedures) {
    GroupByName(old_);
    GroupByName(new_);
  }

  // Same names pair first: with BND2 and BND3 old and BND3 and BND4 new, BND3 keeps itself and
  // BND2 becomes BND4.
  void Pair() {
    for (NameGroup& old_group : old_.groups) {
      const auto found = new_.by_name.find(old_group.name);
      if (found == new_.by_name.end()) continue;
      old_group.partner = found->second;
      new_.groups[found->second].partner = static_cast<size_t>(&old_group - old_.groups.data());
    }
    PairRenumberings();
  }

  // Fixes the order of the records: same-name pairs in new order, renumbered pairs in old order,
  // removed in old order, added in new order. Comparing the partners' names tells the two sorts of
  // pair apart.
  void Record() {
    for (size_t n = 0; n < new_.groups.size(); ++n) {
      const size_t o = new_.groups[n].partner;
      if (o != kNone && old_.groups[o].name == new_.groups[n].name) {
        RecordPair(ChangeKind::kChanged, o, n);
      }
    }
    for (size_t o = 0; o < old_.groups.size(); ++o) {
      const size_t n = old_.groups[o].partner;
      if (n != kNone && old_.groups[o].name != new_.groups[n].name) {
        RecordPair(ChangeKind::kRenumbered, o, n);
      }
    }
    for (NameGroup& group : old_.groups) {
      if (group.partner == kNone) RecordAlone(ChangeKind::kRemoved, old_, group);
    }
    for (NameGroup& group : new_.groups) {
      if (group.partner == kNone) RecordAlone(ChangeKind::kAdded, new_, group);
    }
  }

  // A line change belongs to the procedure of its name on its new side,
  // or on OLD's when it has none.
  void Attribute(std::span<Change> line_changes) const {
    for (Change& change : line_changes) {
      if (change.kind == nullptr) continue;
      const Side& side = change.new_side ? new_ : old_;
      const auto found = side.by_name.find(ProcedureName(change.id));
      if (found == side.by_name.end()) continue;
      const size_t outline = side.groups[found->second].outline;
      // A same-name pair with all lines kept has no record, so its outline is still kNone and the
      // change's procedure is left as it was.
      if (outline != kNone) change.procedure = procedures_[outline];
    }
  }

 private:
  // Through an index of the remaining new names by their digit pattern, so
  // each old name finds its first match without a look at every new one.
  void PairRenumberings() {
    // Queues keep first-appearance order: old AEX3 and AEX5 against new AEX4 and AEX6 share "AEX#"
    // and pair as 3 to 4 and 5 to 6.
    std::unordered_map<std::string, std::deque<size_t>> new_by_pattern;
    for (size_t n = 0; n < new_.groups.size(); ++n) {
      if (new_.groups[n].partner == kNone) {
        new_by_pattern[DigitPattern(new_.groups[n].name)].push_back(n);
      }
    }
    for (size_t o = 0; o < old_.groups.size(); ++o) {
      if (old_.groups[o].partner != kNone) continue;
      const auto found = new_by_pattern.find(DigitPattern(old_.groups[o].name));
      if (found == new_by_pattern.end() || found->second.empty()) continue;
      const size_t n = found->second.front();
      found->second.pop_front();
      old_.groups[o].partner = n;
      new_.groups[n].partner = o;
    }
  }

  void RecordPair(ChangeKind change, size_t o, size_t n) {
    NameGroup& old_group = old_.groups[o];
    NameGroup& new_group = new_.groups[n];
    PairOutcome outcome = PairComparison(old_, old_group, new_, new_group).Compare();
    // A renumbered pair is recorded even with all lines kept, since the name itself changed.
    if (change == ChangeKind::kChanged && outcome.details.empty()) return;
    ProcedureChange record;
    record.outline.change = change;
    record.outline.kind = &kind_;
    record.outline.name = std::string(new_group.name);
    if (change == ChangeKind::kRenumbered) record.outline.old_name = std::string(old_group.name);
    std::copy(std::begin(outcome.lines), std::end(outcome.lines), record.outline.lines);
    record.outline.old_side = PlaceOf(old_.lines[old_group.lines.front()]);
    record.outline.new_side = PlaceOf(new_.lines[new_group.lines.front()]);
    record.details = std::move(outcome.details);
    // The size before the push is the index this record will take. `procedures_` may already hold
    // records from earlier calls, so the index is not relative to this kind.
    old_group.outline = new_group.outline = record.outline.order = procedures_.size();
    procedures_.push_back(std::make_shared<const ProcedureChange>(std::move(record)));
  }

  // `side` must be the one that owns `group`, as the group's indices are looked up there. Lines
  // are counted but get no details.
  void RecordAlone(ChangeKind change, const Side& side, NameGroup& group) {
    ProcedureChange record;
    record.outline.change = change;
    record.outline.kind = &kind_;
    record.outline.name = std::string(group.name);
    const LineFate fate = change == ChangeKind::kAdded ? LineFate::kAdded : LineFate::kRemoved;
    record.outline.lines[static_cast<int>(fate)] = group.lines.size();
    const ChangeSide first = PlaceOf(side.lines[group.lines.front()]);
    (change == ChangeKind::kAdded ? record.outline.new_side : record.outline.old_side) = first;
    group.outline = record.outline.order = procedures_.size();
    procedures_.push_back(std::make_shared<const ProcedureChange>(std::move(record)));
  }

  const ProcedureKind& kind_;
  Side old_;
  Side new_;
  std::vector<std::shared_ptr<const ProcedureChange>>& procedures_;
};

}  // namespace

void MatchProcedureLevel(const ProcedureKind& kind, const std::vector<DiffProcedure>& old_side,
                         const std::vector<DiffProcedure>& new_side,
                         std::vector<std::shared_ptr<const ProcedureChange>>& procedures,
                         std::span<Change> line_changes) {
  ProcedurePairing pairing(kind, old_side, new_side, procedures);
  // Record reads the partners Pair sets, and Attribute reads the outlines Record sets, so these
  // calls cannot change places.
  pairing.Pair();
  pairing.Record();
  pairing.Attribute(line_changes);
}

}  // namespace sidstar
