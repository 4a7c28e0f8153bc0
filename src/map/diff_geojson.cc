/*
 * Writes the differences between two trees as one GeoJSON FeatureCollection, a feature for each
 * change. DiffCycles hands the changes to GeoJsonSink airport by airport, and each is written out
 * at once rather than gathered first. The sink's flags carry the state of the open collection from
 * one airport to the next, and WriteDiffGeoJson closes it and draws the exit status from the
 * airports counted.
 */
#include "map/diff_geojson.h"

#include <cstdio>
#include <string>
#include <utility>

#include "diff/cycle_diff.h"
#include "diff/diff_text.h"
#include "geo/geo.h"
#include "map/source_text.h"
#include "platform/exit_status.h"
#include "text/text.h"

namespace sidstar {
namespace {

// The points of a side that can be placed, as [longitude, latitude] from the
// fields' own digits; null with fewer than two.
std::string Geometry(const std::vector<DiffPoint>& points) {
  std::string coordinates;
  size_t placed = 0;
  for (const DiffPoint& point : points) {
    // The parsed position serves only to judge the point; the output takes the digits from the
    // fields. A point that fails is skipped, and the line joins its neighbours.
    const std::optional<GeoPoint> position = PositionOf(point.latitude, point.longitude);
    if (!position || !InRange(*position)) continue;
    // GeoJSON puts longitude first. The comma depends on points placed, not points seen, so a
    // skipped first point leaves no stray comma.
    coordinates += (placed++ == 0 ? "[" : ",[") + DegreesText(point.longitude) + "," +
                   DegreesText(point.latitude) + "]";
  }
  // A LineString needs at least two positions, and GeoJSON allows a null geometry, so the feature
  // keeps its properties without a line.
  if (placed < 2) return "null";
  return "{\"type\":\"LineString\",\"coordinates\":[" + coordinates + "]}";
}

// A moved point's two first placements, old then new.
std::vector<DiffPoint> MoveOf(const Change& change) {
  // Needs both sides present, each with at least one point.
  return {change.old_side->points.front(), change.new_side->points.front()};
}

std::string SideProperties(std::string_view side, const std::optional<ChangeSide>& at,
                           const TextReading& read) {
  // A side that is absent gives no properties at all, not nulls. The text otherwise starts with a
  // comma, which relies on the airport property standing before it.
  if (!at) return "";
  return ",\"" + std::string(side) + "_source\":" + JsonString(at->source, read) + ",\"" +
         std::string(side) + "_line\":" + DecimalText(at->line);
}

std::string Properties(const Change& change, const TextReading& read) {
  std::string text = "\"airport\":" + JsonString(change.airport, read);
  if (change.kind != nullptr) text += ",\"kind\":\"" + std::string(change.kind->name) + "\"";
  text += ",\"change\":\"" + std::string(ChangeName(change.change)) + "\"";
  if (change.change == ChangeKind::kMoved) {
    char distance[32];
    // Three decimals, so 1.23456 is written as 1.235.
    std::snprintf(distance, sizeof distance, "%.3f", change.distance_nm);
    text += ",\"name\":" + JsonString(change.point_name, read) + ",\"distance_nm\":" + distance;
  } else {
    text +=
        ",\"id\":" + JsonString(change.id, read) + ",\"runway\":" + JsonString(change.runway, read);
  }
  // The new Id is already written above; points_changed tells a mere renumbering from one that
  // altered the points as well.
  if (change.change == ChangeKind::kRenumbered) {
    text += ",\"old_id\":" + JsonString(change.old_id, read) +
            ",\"points_changed\":" + (change.points_changed ? "true" : "false");
  }
  // Names the whole procedure's change, which can differ from the change of this one line.
  if (change.procedure) {
    const ProcedureOutline& procedure = change.procedure->outline;
    text += ",\"procedure\":" + JsonString(procedure.name, read) + ",\"procedure_change\":\"" +
            std::string(ChangeName(procedure.change)) + "\"";
    if (procedure.change == ChangeKind::kRenumbered) {
      text += ",\"old_procedure\":" + JsonString(procedure.old_name, read);
    }
  }
  return text + SideProperties("old", change.old_side, read) +
         SideProperties("new", change.new_side, read);
}

std::string FeatureOf(const Change& change, const TextReading& read) {
  // A move draws the step from old to new place, other changes their new side, and a change
  // without one its old side. MoveOf makes the whole expression a temporary, which the const
  // reference keeps alive to the end of the function.
  const std::vector<DiffPoint>& drawn = change.change == ChangeKind::kMoved ? MoveOf(change)
                                        : change.new_side ? change.new_side->points
                                                          : change.old_side->points;
  return "{\"type\":\"Feature\",\"properties\":{" + Properties(change, read) +
         "},\"geometry\":" + Geometry(drawn) + "}";
}

class GeoJsonSink : public DiffSink {
 public:
  GeoJsonSink(std::ostream& out, TextReading read) : out_(out), read_(std::move(read)) {}

  void Airport(std::string_view, std::span<const Change> changes) override {
    ++airports_;
    Begin();
    for (const Change& change : changes) {
      // first_ is not reset between airports, so the comma also parts the last feature of one
      // airport from the first of the next.
      out_ << (first_ ? "\n" : ",\n") << FeatureOf(change, read_);
      first_ = false;
    }
  }

  // The collection opens at the first airport, so that an unknown key
  // writes nothing.
  void Begin() {
    if (!begun_) out_ << "{\"type\":\"FeatureCollection\",\"features\":[";
    begun_ = true;
  }

  // Read by WriteDiffGeoJson after the comparison to choose the exit status.
  uint64_t airports_ = 0;

 private:
  std::ostream& out_;
  TextReading read_;
  bool begun_ = false;
  bool first_ = true;
};

}  // namespace

int WriteDiffGeoJson(Platform& old_tree, Platform& new_tree,
                     std::optional<std::string_view> airport_key, std::ostream& out,
                     std::ostream& err) {
  // The names are the working tree's and OLD's, both of this system.
  GeoJsonSink sink(out, ReadingOf(new_tree));
  const uint64_t seen = DiffCycles(old_tree, new_tree, airport_key, sink);
  // Returns before Begin, so standard output gets no empty collection for a mistyped key. Without
  // a key, zero airports seen is no error.
  if (airport_key && seen == 0) {
    ReportUnknownDiffAirport(err, *airport_key);
    return kExitFailure;
  }
  // Opens the collection if no airport did, so a comparison without changes still writes a
  // complete document with an empty features list.
  sink.Begin();
  out << "\n]}\n";
  // Changes give the failure status, so a script can tell them from no change without reading the
  // output.
  return sink.airports_ == 0 ? kExitSuccess : kExitFailure;
}

}  // namespace sidstar
