#include "diff/procedure_match.h"

#include <deque>
#include <map>
#include <set>
#include <utility>

namespace sidstar {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

ChangeSide SideOf(const DiffProcedure& procedure) {
  return ChangeSide{procedure.source, procedure.line, procedure.points};
}

Change ProcedureChange(ChangeKind change, std::string_view airport, const ProcedureKind& kind,
                       const DiffProcedure& shown) {
  Change record;
  record.change = change;
  record.airport = std::string(airport);
  record.kind = &kind;
  record.id = shown.id;
  record.runway = shown.runway;
  return record;
}

// The first entry of each name, in sequence order.
std::map<std::string, const DiffPoint*> FirstByName(const std::vector<DiffPoint>& points) {
  std::map<std::string, const DiffPoint*> first;
  for (const DiffPoint& point : points) first.try_emplace(point.name, &point);
  return first;
}

}  // namespace

std::string DigitPattern(std::string_view id) {
  std::string pattern;
  for (size_t i = 0; i < id.size(); ++i) {
    if (!IsDigit(id[i])) {
      pattern.push_back(id[i]);
    } else if (i == 0 || !IsDigit(id[i - 1])) {
      pattern.push_back('#');
    }
  }
  return pattern;
}

bool SamePoints(const std::vector<DiffPoint>& a, const std::vector<DiffPoint>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name || a[i].latitude != b[i].latitude ||
        a[i].longitude != b[i].longitude) {
      return false;
    }
  }
  return true;
}

PointEdits EditsBetween(const std::vector<DiffPoint>& old_points,
                        const std::vector<DiffPoint>& new_points) {
  const auto old_first = FirstByName(old_points);
  const auto new_first = FirstByName(new_points);
  PointEdits edits;
  std::set<std::string> told;
  for (const DiffPoint& point : new_points) {
    if (!told.insert(point.name).second) continue;
    const auto old_one = old_first.find(point.name);
    if (old_one == old_first.end()) {
      edits.inserted.push_back(point.name);
    } else if (old_one->second->latitude != point.latitude ||
               old_one->second->longitude != point.longitude) {
      edits.moved.push_back(point.name);
    }
  }
  for (const DiffPoint& point : old_points) {
    if (!new_first.contains(point.name) && told.insert(point.name).second) {
      edits.removed.push_back(point.name);
    }
  }
  return edits;
}

void MatchProcedures(std::string_view airport, const ProcedureKind& kind,
                     const std::vector<DiffProcedure>& old_side,
                     const std::vector<DiffProcedure>& new_side, std::vector<Change>& changes) {
  // The k-th occurrence of an identity meets the k-th.
  std::map<std::pair<std::string, std::string>, std::deque<size_t>> old_by_identity;
  for (size_t i = 0; i < old_side.size(); ++i) {
    old_by_identity[{old_side[i].id, old_side[i].runway}].push_back(i);
  }
  std::vector<bool> old_paired(old_side.size()), new_paired(new_side.size());
  for (size_t n = 0; n < new_side.size(); ++n) {
    auto found = old_by_identity.find({new_side[n].id, new_side[n].runway});
    if (found == old_by_identity.end() || found->second.empty()) continue;
    const size_t o = found->second.front();
    found->second.pop_front();
    old_paired[o] = new_paired[n] = true;
    if (SamePoints(old_side[o].points, new_side[n].points)) continue;
    Change change = ProcedureChange(ChangeKind::kChanged, airport, kind, new_side[n]);
    change.points_changed = true;
    change.edits = EditsBetween(old_side[o].points, new_side[n].points);
    change.old_side = SideOf(old_side[o]);
    change.new_side = SideOf(new_side[n]);
    changes.push_back(std::move(change));
  }
  for (size_t o = 0; o < old_side.size(); ++o) {
    if (old_paired[o]) continue;
    const std::string pattern = DigitPattern(old_side[o].id);
    for (size_t n = 0; n < new_side.size(); ++n) {
      if (new_paired[n] || new_side[n].runway != old_side[o].runway ||
          DigitPattern(new_side[n].id) != pattern) {
        continue;
      }
      old_paired[o] = new_paired[n] = true;
      Change change = ProcedureChange(ChangeKind::kRenumbered, airport, kind, new_side[n]);
      change.old_id = old_side[o].id;
      change.points_changed = !SamePoints(old_side[o].points, new_side[n].points);
      if (change.points_changed)
        change.edits = EditsBetween(old_side[o].points, new_side[n].points);
      change.old_side = SideOf(old_side[o]);
      change.new_side = SideOf(new_side[n]);
      changes.push_back(std::move(change));
      break;
    }
  }
  for (size_t o = 0; o < old_side.size(); ++o) {
    if (old_paired[o]) continue;
    Change change = ProcedureChange(ChangeKind::kRemoved, airport, kind, old_side[o]);
    change.old_side = SideOf(old_side[o]);
    changes.push_back(std::move(change));
  }
  for (size_t n = 0; n < new_side.size(); ++n) {
    if (new_paired[n]) continue;
    Change change = ProcedureChange(ChangeKind::kAdded, airport, kind, new_side[n]);
    change.new_side = SideOf(new_side[n]);
    changes.push_back(std::move(change));
  }
}

}  // namespace sidstar
