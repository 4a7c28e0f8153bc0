/*
 * Feeds the map outputs from the source folders: ForEachMapSource picks the files of one airport
 * or of all, and WalkPlaced reads one file and hands on its procedures and points through
 * PlacingVisitor, which adds position and warning. Points without a usable position are counted on
 * the way, and the Report functions turn such counts and failures into lines for the user.
 */
#include "map/map_sources.h"

#include "check/check_report.h"
#include "platform/errors.h"
#include "platform/path_rules.h"

namespace sidstar {
namespace {

// The position of a point when it can be placed on the globe.
std::optional<GeoPoint> PlaceablePosition(const PointFields& fields) {
  const std::optional<GeoPoint> position = PositionOf(fields.latitude, fields.longitude);
  if (!position || !InRange(*position)) return std::nullopt;
  return position;
}

class PlacingVisitor : public SourceVisitor {
 public:
  PlacingVisitor(std::string_view path, const PointWarnings& warnings, PlacedVisitor& visitor)
      : path_(path), warnings_(warnings), visitor_(visitor) {}

  void Procedure(const SourceProcedure& procedure) override { visitor_.Procedure(procedure); }

  void Point(const SourcePoint& point) override {
    const std::optional<GeoPoint> position = PlaceablePosition(point.fields);
    if (!position && left_out_.count++ == 0) left_out_.first_line = point.line;
    // A point without a position is passed on too, so visitors must test `position` before using
    // it.
    visitor_.Point(PlacedPoint{point, position, warnings_.At(path_, point.line)});
  }

  const LeftOut& left_out() const { return left_out_; }

 private:
  std::string_view path_;
  const PointWarnings& warnings_;
  PlacedVisitor& visitor_;
  LeftOut left_out_;
};

}  // namespace

void ForEachMapSource(
    Platform& platform, std::optional<std::string_view> airport_key,
    const std::function<void(const MapSource&)>& visit,
    const std::function<void(std::string_view folder, const std::string& message)>& unlisted) {
  for (const ProcedureKind* kind : kPasses) {
    // Tells a failed listing from an error raised by `visit`. It must be cleared after each visit,
    // or a listing that fails after its first file would be rethrown instead of reported.
    bool visiting = false;
    try {
      ForEachSource(platform, *kind, [&](const SourceNames& names) {
        if (airport_key && !FoldedEquals(names.airport_key, *airport_key)) return;
        visiting = true;
        visit(MapSource{*kind, names});
        visiting = false;
      });
    } catch (const Exception& error) {
      if (visiting) throw;
      const std::string_view prefix = kind->source_prefix;
      // Drops the prefix's closing separator.
      unlisted(prefix.substr(0, prefix.size() - 1), error.Message());
    }
  }
}

void ReportUnlisted(std::ostream& err, std::string_view folder, const std::string& message) {
  err << ControlBytesEscaped(folder) << ": folder cannot be listed (" << message << ")\n";
}

void ReportLeftOut(std::ostream& err, std::string_view path, const LeftOut& left_out) {
  if (left_out.count == 0) return;
  err << ControlBytesEscaped(path) << ": " << Counted(left_out.count, "point")
      << " left out, whose coordinates are not an optional minus sign and 7 digits or lie "
         "off the globe (first at line "
      << left_out.first_line << "; sidstar --check tells more)\n";
}

LeftOut WalkPlaced(SourceReader& reader, std::string_view path, const PointWarnings& warnings,
                   PlacedVisitor& visitor) {
  PlacingVisitor placing(path, warnings, visitor);
  WalkSource(reader, placing);
  // Complete only once the walk has ended; a failed read raises before this.
  return placing.left_out();
}

void ReportUnknownAirport(std::ostream& err, std::string_view airport_key) {
  err << "no SID or STAR source file has the airport key " << Quoted(airport_key) << "\n";
}

}  // namespace sidstar
