// The sources that --map and --geojson draw from, read as a run reads them,
// and their points placed on the globe: each point with its position, or
// left out when its coordinates do not read as degrees in range, and with
// the warning --check gives about it.
#ifndef SIDSTAR_MAP_MAP_SOURCES_H_
#define SIDSTAR_MAP_MAP_SOURCES_H_

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "convert/procedure_kind.h"
#include "convert/procedure_walk.h"
#include "convert/source_reader.h"
#include "convert/sources.h"
#include "geo/geo.h"
#include "map/point_warnings.h"
#include "platform/platform.h"

namespace sidstar {

// A listed source file and the kind of its pass.
struct MapSource {
  const ProcedureKind& kind;
  const SourceNames& names;
};

// Calls `visit` for the SID sources and then the STAR sources, in listing
// order, whose airport key equals `airport_key` without regard to ASCII
// letter case; for every source when `airport_key` is nothing. A source
// folder whose listing fails is passed to `unlisted` with the failure's
// message ("star", "File access denied"), and the walk goes on with the
// next pass. Whatever `visit` raises passes through.
void ForEachMapSource(
    Platform& platform, std::optional<std::string_view> airport_key,
    const std::function<void(const MapSource&)>& visit,
    const std::function<void(std::string_view folder, const std::string& message)>& unlisted);

// Writes to `err` the one line that says the source folder `folder` could
// not be listed, for the reason `message`.
void ReportUnlisted(std::ostream& err, std::string_view folder, const std::string& message);

// The point entries of a file that cannot be placed.
struct LeftOut {
  uint64_t count = 0;       // point entries without a position in range
  uint64_t first_line = 0;  // the line of the first of them
};

// Writes to `err` the one line that says a file's points were left out, if
// any were.
void ReportLeftOut(std::ostream& err, std::string_view path, const LeftOut& left_out);

// A point entry placed: its position when it can be drawn, and its warning.
struct PlacedPoint {
  const SourcePoint& source;
  std::optional<GeoPoint> position;  // nothing: left out
  std::string_view warning;          // the check's; empty: none
};

// Receives the procedures and placed points of a file in order.
class PlacedVisitor {
 public:
  virtual ~PlacedVisitor() = default;
  virtual void Procedure(const SourceProcedure&) {}
  virtual void Point(const PlacedPoint&) {}
};

// Reads the open file `path` from its read position to the end and places
// its points, each with the warning `warnings` hold for its line. Returns
// the points left out. Raises the error of a failed read.
LeftOut WalkPlaced(SourceReader& reader, std::string_view path, const PointWarnings& warnings,
                   PlacedVisitor& visitor);

// Writes to `err` that no source has the airport key `airport_key`.
void ReportUnknownAirport(std::ostream& err, std::string_view airport_key);

}  // namespace sidstar

#endif  // SIDSTAR_MAP_MAP_SOURCES_H_
