/*
 * Compares two source trees airport by airport and reports the differences to a sink. DiffCycles
 * first lists both trees, grouping the paths under the airport key; AirportChanges then skips an
 * airport whose files have the same bytes, or else reads both sides and matches its procedures per
 * pass and its points over both passes. In the paired arrays the first index is the side, 0 for
 * old and 1 for new, and the second the pass. Procedures and points are held for one airport at a
 * time.
 */
#include "diff/cycle_diff.h"

#include <map>
#include <unordered_map>
#include <utility>

#include "convert/sources.h"
#include "diff/airport_sides.h"
#include "diff/procedure_level.h"
#include "diff/procedure_match.h"
#include "diff/same_bytes.h"
#include "geo/geo.h"
#include "platform/path_rules.h"

namespace sidstar {
namespace {

constexpr std::string_view kTreeNames[2] = {"the old tree", "the working tree"};

// The source paths of one airport: per side (old, new), per pass.
struct AirportFiles {
  std::vector<std::string> paths[2][2];
};

// Every airport's source paths, by folded key. Only names are held: the
// listings themselves hold as much while a run walks them.
std::map<std::string, AirportFiles> ListAirports(Platform* trees[2],
                                                 std::optional<std::string_view> airport_key) {
  std::map<std::string, AirportFiles> airports;
  const std::optional<std::string> wanted =
      airport_key ? std::optional<std::string>(Folded(*airport_key)) : std::nullopt;
  for (int side = 0; side < 2; ++side) {
    for (int pass = 0; pass < 2; ++pass) {
      ForEachSource(*trees[side], *kPasses[pass], [&](const SourceNames& names) {
        // Listed and wanted keys both go through Folded, so they meet in one spelling, also across
        // the trees.
        std::string key = Folded(names.airport_key);
        if (wanted && key != *wanted) return;
        // Creates the entry on first sight, so an airport found in one tree only has empty path
        // lists for the other side.
        airports[std::move(key)].paths[side][pass].push_back(names.source_path);
      });
    }
  }
  return airports;
}

struct FirstPlacement {
  // Both pointers lead into the AirportSide, so its vectors must not change while the map is in
  // use.
  const DiffPoint* point;
  const std::string* source;
};

// By name, viewing the side's own point names, which stay put while the
// airport is compared.
using PlacementsByName = std::unordered_map<std::string_view, FirstPlacement>;

// The first placement of every point name of an airport, both kinds in run
// order, with the names in order of their first placement.
PlacementsByName FirstPlacements(const AirportSide& side, std::vector<std::string_view>* order) {
  PlacementsByName first;
  for (const auto& procedures : side.procedures) {
    for (const DiffProcedure& procedure : procedures) {
      for (const DiffPoint& point : procedure.points) {
        // try_emplace leaves an existing entry alone and reports true only for a new one, so later
        // placements are ignored and the order gets each name once.
        if (first.try_emplace(point.name, FirstPlacement{&point, &procedure.source}).second &&
            order != nullptr) {
          order->push_back(point.name);
        }
      }
    }
  }
  return first;
}

// Gives nothing both for texts that yield no position and for a position out of range, so the
// caller needs one test.
std::optional<GeoPoint> Placed(const DiffPoint& point) {
  const std::optional<GeoPoint> position = PositionOf(point.latitude, point.longitude);
  if (!position || !InRange(*position)) return std::nullopt;
  return position;
}

void MatchMovedPoints(std::string_view airport, const AirportSide& old_side,
                      const AirportSide& new_side, std::vector<Change>& changes) {
  const auto old_first = FirstPlacements(old_side, nullptr);
  std::vector<std::string_view> order;
  const auto new_first = FirstPlacements(new_side, &order);
  for (const std::string_view name : order) {
    const auto old_one = old_first.find(name);
    if (old_one == old_first.end()) continue;
    const FirstPlacement& was = old_one->second;
    // Cannot throw: the order was filled by the same call that built new_first.
    const FirstPlacement& is = new_first.at(name);
    // The same texts are the same place: no need to work it out.
    if (was.point->latitude == is.point->latitude && was.point->longitude == is.point->longitude) {
      continue;
    }
    const std::optional<GeoPoint> from = Placed(*was.point);
    const std::optional<GeoPoint> to = Placed(*is.point);
    if (!from || !to) continue;
    const double distance = DistanceNm(*from, *to);
    // A distance of exactly kMovedNm counts as moved.
    if (distance < kMovedNm) continue;
    Change change;
    change.change = ChangeKind::kMoved;
    change.airport = std::string(airport);
    change.point_name = std::string(name);
    change.distance_nm = distance;
    change.old_side = ChangeSide{*was.source, was.point->line, {*was.point}};
    change.new_side = ChangeSide{*is.source, is.point->line, {*is.point}};
    changes.push_back(std::move(change));
  }
}

struct AirportChangeLists {
  std::vector<Change> lines;
  std::vector<std::shared_ptr<const ProcedureChange>> procedures;
};

AirportChangeLists AirportChanges(Platform* trees[2], std::string_view airport,
                                  const AirportFiles& files, SameBytes& same_bytes) {
  // Both passes must match, since points are compared over both; the empty result makes DiffCycles
  // pass over the airport.
  if (same_bytes.Same(*trees[0], files.paths[0][0], *trees[1], files.paths[1][0]) &&
      same_bytes.Same(*trees[0], files.paths[0][1], *trees[1], files.paths[1][1])) {
    return {};
  }
  AirportSide sides[2];
  for (int side = 0; side < 2; ++side) {
    for (int pass = 0; pass < 2; ++pass) {
      for (const std::string& path : files.paths[side][pass]) {
        // Files that share an airport key are appended to one list per pass, in listing order.
        ReadProcedures(*trees[side], path, kTreeNames[side], sides[side].procedures[pass]);
      }
    }
  }
  AirportChangeLists changes;
  for (int pass = 0; pass < 2; ++pass) {
    // Marks where this pass's changes begin: with three lines from pass 0, it is 3 in pass 1, and
    // the span below starts there. The span views the vector's storage, which must not grow while
    // the span is in use.
    const size_t first = changes.lines.size();
    MatchProcedures(airport, *kPasses[pass], sides[0].procedures[pass], sides[1].procedures[pass],
                    changes.lines);
    MatchProcedureLevel(*kPasses[pass], sides[0].procedures[pass], sides[1].procedures[pass],
                        changes.procedures, std::span<Change>(changes.lines).subspan(first));
  }
  MatchMovedPoints(airport, sides[0], sides[1], changes.lines);
  return changes;
}

}  // namespace

// "ABC.24" gives "ABC"; without a dot, find returns npos and the whole id is kept.
std::string_view ProcedureName(std::string_view id) { return id.substr(0, id.find('.')); }

std::string_view LineFateName(LineFate fate) {
  switch (fate) {
    case LineFate::kKept:
      return "kept";
    case LineFate::kChanged:
      return "changed";
    case LineFate::kAdded:
      return "added";
    case LineFate::kRemoved:
      return "removed";
    case LineFate::kRunwayRenamed:
      return "runway renamed";
  }
  return "";
}

std::string_view ChangeName(ChangeKind change) {
  switch (change) {
    case ChangeKind::kChanged:
      return "changed";
    case ChangeKind::kRenumbered:
      return "renumbered";
    case ChangeKind::kRemoved:
      return "removed";
    case ChangeKind::kAdded:
      return "added";
    case ChangeKind::kMoved:
      return "moved";
  }
  return "";
}

bool HoldsSourceFolder(Platform& tree) {
  for (const ProcedureKind* kind : kPasses) {
    std::string_view folder = kind->source_prefix;
    // Drops the closing backslash, "sid\" to "sid", so that the name looked up is that of the
    // folder itself. One of the folders is enough.
    folder.remove_suffix(1);
    ListingEntry entry;
    if (tree.OpenListing(std::string(folder), entry, ListingDetail::kNamesOnly) != nullptr) {
      return true;
    }
  }
  return false;
}

uint64_t DiffCycles(Platform& old_tree, Platform& new_tree,
                    std::optional<std::string_view> airport_key, DiffSink& sink) {
  Platform* trees[2] = {&old_tree, &new_tree};
  const std::map<std::string, AirportFiles> airports = ListAirports(trees, airport_key);
  SameBytes same_bytes;
  for (const auto& [airport, files] : airports) {
    const AirportChangeLists changes = AirportChanges(trees, airport, files, same_bytes);
    // Only the lines decide whether an airport is reported; the count returned at the end includes
    // the unchanged ones.
    if (changes.lines.empty()) continue;
    sink.Procedures(airport, changes.procedures);
    sink.Airport(airport, changes.lines);
  }
  return airports.size();
}

}  // namespace sidstar
