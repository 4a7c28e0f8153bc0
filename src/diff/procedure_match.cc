/*
 * Holds the comparisons of Ids and points that both levels of the diff use, and the matcher for
 * single procedure lines. The matcher makes three passes: equal Id and runway, then equal digit
 * pattern and runway, then the leftovers. Two vectors of flags carry what is already paired from
 * one pass to the next, and the passes append to the caller's list, so its order is changed,
 * renumbered, removed, added. A pair with equal points in the first pass sets its flags but
 * appends nothing.
 */
#include "diff/procedure_match.h"

#include <deque>
#include <map>
#include <set>
#include <utility>

namespace sidstar {
namespace {

// A plain range test, free of the locale and of the trouble std::isdigit has with negative char
// values.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

ChangeSide SideOf(const DiffProcedure& procedure) {
  return ChangeSide{procedure.source, procedure.line, procedure.points};
}

// Fills in what all kinds of line change share, with the Id and runway of `shown`; the caller adds
// the sides. The address of `kind` is stored, so `kind` must outlive the record.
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
  // The pointers lead into `points`, which must not change while the map is in use. try_emplace
  // ignores later entries of a name.
  std::map<std::string, const DiffPoint*> first;
  for (const DiffPoint& point : points) first.try_emplace(point.name, &point);
  return first;
}

}  // namespace

std::string DigitPattern(std::string_view id) {
  std::string pattern;
  for (size_t i = 0; i < id.size(); ++i) {
    if (!IsDigit(id[i])) {
      // Only the first digit of a run writes the placeholder, so "AEX9" and "AEX10" both give
      // "AEX#".
      pattern.push_back(id[i]);
    } else if (i == 0 || !IsDigit(id[i - 1])) {
      pattern.push_back('#');
    }
  }
  return pattern;
}

// Order counts, and coordinates are compared as text, so "1" and "01" differ.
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

// Judges each name by its first entry on either side. Sequences that differ only in order, such as
// X, Y against Y, X, are not the same for SamePoints and yet give empty edits.
PointEdits EditsBetween(const std::vector<DiffPoint>& old_points,
                        const std::vector<DiffPoint>& new_points) {
  const auto old_first = FirstByName(old_points);
  const auto new_first = FirstByName(new_points);
  PointEdits edits;
  // Names already dealt with, so a repeated point is reported at most once.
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

namespace {

// The pairing of one airport's procedures of one kind, in the three steps
// cycle_diff.h states; each step takes what the earlier ones left unpaired.
class Matcher {
 public:
  Matcher(std::string_view airport, const ProcedureKind& kind,
          const std::vector<DiffProcedure>& old_side, const std::vector<DiffProcedure>& new_side,
          std::vector<Change>& changes)
      : airport_(airport),
        kind_(kind),
        old_(old_side),
        new_(new_side),
        changes_(changes),
        old_paired_(old_side.size()),
        new_paired_(new_side.size()) {}

  // The k-th occurrence of an identity meets the k-th.
  void PairIdentities() {
    std::map<std::pair<std::string, std::string>, std::deque<size_t>> old_by_identity;
    for (size_t o = 0; o < old_.size(); ++o) {
      old_by_identity[{old_[o].id, old_[o].runway}].push_back(o);
    }
    for (size_t n = 0; n < new_.size(); ++n) {
      auto found = old_by_identity.find({new_[n].id, new_[n].runway});
      if (found == old_by_identity.end() || found->second.empty()) continue;
      const size_t o = found->second.front();
      found->second.pop_front();
      if (!SamePoints(old_[o].points, new_[n].points)) Pair(ChangeKind::kChanged, o, n);
      // Set for equal points too, or an unchanged line would go on to the later passes and come
      // out as a change.
      old_paired_[o] = new_paired_[n] = true;
    }
  }

  // Each old one in run order takes the first unpaired new one that matches,
  // found through an index of the unpaired new ones by digit pattern and
  // runway, in run order, so that no old one looks at every new one.
  void PairRenumberings() {
    // The pattern is a fresh string the key must own, while the runway can be a view into `new_`.
    // As the runway is part of the key, a new number together with a new runway does not pair
    // here.
    std::map<std::pair<std::string, std::string_view>, std::deque<size_t>> new_by_shape;
    for (size_t n = 0; n < new_.size(); ++n) {
      if (!new_paired_[n]) new_by_shape[{DigitPattern(new_[n].id), new_[n].runway}].push_back(n);
    }
    for (size_t o = 0; o < old_.size(); ++o) {
      if (old_paired_[o]) continue;
      const auto found = new_by_shape.find({DigitPattern(old_[o].id), old_[o].runway});
      if (found == new_by_shape.end() || found->second.empty()) continue;
      const size_t n = found->second.front();
      found->second.pop_front();
      Pair(ChangeKind::kRenumbered, o, n);
      old_paired_[o] = new_paired_[n] = true;
    }
  }

  // Must run last: whatever has no flag by now counts as removed or added.
  void Leftovers() {
    for (size_t o = 0; o < old_.size(); ++o) {
      if (old_paired_[o]) continue;
      Change change = ProcedureChange(ChangeKind::kRemoved, airport_, kind_, old_[o]);
      change.old_side = SideOf(old_[o]);
      changes_.push_back(std::move(change));
    }
    for (size_t n = 0; n < new_.size(); ++n) {
      if (new_paired_[n]) continue;
      Change change = ProcedureChange(ChangeKind::kAdded, airport_, kind_, new_[n]);
      change.new_side = SideOf(new_[n]);
      changes_.push_back(std::move(change));
    }
  }

 private:
  // Takes the Id from the new side and keeps the old one for a renumbering alone. Renumbered lines
  // may have equal points, and then `edits` stays empty.
  void Pair(ChangeKind kind, size_t o, size_t n) {
    Change change = ProcedureChange(kind, airport_, kind_, new_[n]);
    if (kind == ChangeKind::kRenumbered) change.old_id = old_[o].id;
    change.points_changed = !SamePoints(old_[o].points, new_[n].points);
    if (change.points_changed) change.edits = EditsBetween(old_[o].points, new_[n].points);
    change.old_side = SideOf(old_[o]);
    change.new_side = SideOf(new_[n]);
    changes_.push_back(std::move(change));
  }

  std::string_view airport_;
  const ProcedureKind& kind_;
  const std::vector<DiffProcedure>& old_;
  const std::vector<DiffProcedure>& new_;
  std::vector<Change>& changes_;
  std::vector<bool> old_paired_;
  std::vector<bool> new_paired_;
};

}  // namespace

void MatchProcedures(std::string_view airport, const ProcedureKind& kind,
                     const std::vector<DiffProcedure>& old_side,
                     const std::vector<DiffProcedure>& new_side, std::vector<Change>& changes) {
  Matcher matcher(airport, kind, old_side, new_side, changes);
  matcher.PairIdentities();
  matcher.PairRenumberings();
  matcher.Leftovers();
}

}  // namespace sidstar
