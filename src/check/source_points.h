// The procedures and point entries that a run writes for a source file, with
// the lines they come from: the same reader, the same line kinds and the same
// field cutting as the conversion, for readers of the data that are no run
// (the geographic check, the map, the GeoJSON export).
#ifndef SIDSTAR_CHECK_SOURCE_POINTS_H_
#define SIDSTAR_CHECK_SOURCE_POINTS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "check/geo.h"
#include "platform/platform.h"

namespace sidstar {

// The fields of a point line as the conversion cuts them.
struct PointFields {
  std::string_view name;
  std::string_view latitude;
  std::string_view longitude;
};
PointFields CutPointFields(std::string_view line);

// Where the point lies when both its coordinates read as degrees (in range
// or not); nothing otherwise.
std::optional<GeoPoint> PositionOf(const PointFields& fields);

// A procedure header: its Id and runway as the conversion cuts them, and
// its procedure number within the file, from 0.
struct SourceProcedure {
  uint64_t line;
  uint64_t number;
  std::string_view id;
  std::string_view runway;
};

// A point entry of the current procedure: its point number, from 0, and its
// fields.
struct SourcePoint {
  uint64_t line;
  uint64_t sequence;
  PointFields fields;
};

// Receives a walk's procedures and points in file order. The views are valid
// during the call only.
class SourceVisitor {
 public:
  virtual ~SourceVisitor() = default;
  virtual void Procedure(const SourceProcedure&) {}
  virtual void Point(const SourcePoint&) {}
};

// Reads the file at `path` and hands `visitor` every procedure and every
// point entry a run writes for it: lines before the first header and point
// lines named with one blank give nothing. Opens, reads and closes only;
// raises the error of a failed open, read or close.
void WalkSource(Platform& platform, const std::string& path, SourceVisitor& visitor);

}  // namespace sidstar

#endif  // SIDSTAR_CHECK_SOURCE_POINTS_H_
