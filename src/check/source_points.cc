/*
 * Cuts source lines into fields and walks a whole file, handing a visitor its procedures and
 * points in order. WalkSource sorts lines by kind and numbers what it passes on; PositionOf turns
 * fields already cut into degrees.
 */
#include "check/source_points.h"

#include "convert/line_format.h"
#include "convert/source_reader.h"

namespace sidstar {

PointFields CutPointFields(std::string_view line) {
  // Each cut moves `remainder` past the field it returns, so the three cuts must stay in the order
  // of the fields.
  std::string_view remainder = FieldWindow(line);
  PointFields fields;
  fields.name = CutField(remainder).text;
  fields.latitude = CutField(remainder).text;
  fields.longitude = CutField(remainder).text;
  return fields;
}

std::optional<GeoPoint> PositionOf(const PointFields& fields) {
  const std::optional<double> latitude = CoordinateDegrees(fields.latitude);
  const std::optional<double> longitude = CoordinateDegrees(fields.longitude);
  if (!latitude || !longitude) return std::nullopt;
  return GeoPoint{*latitude, *longitude};
}

void WalkSource(Platform& platform, const std::string& path, SourceVisitor& visitor) {
  SourceReader reader(platform, path);
  reader.Open();
  // Doubles as the test for a header seen: while it is 0, point lines are passed over.
  uint64_t procedures = 0;
  uint64_t sequence = 0;
  for (uint64_t number = 1; !reader.AtEnd(); ++number) {
    const std::string_view line = reader.ReadLine();
    const LineKind kind = KindOfLine(line);
    if (kind == LineKind::kHeader) {
      std::string_view remainder = FieldWindow(line);
      const std::string_view id = CutField(remainder).text;
      const std::string_view runway = CutField(remainder).text;
      visitor.Procedure(SourceProcedure{number, procedures++, id, runway});
      sequence = 0;
    } else if (kind == LineKind::kPoint && procedures > 0) {
      const PointFields fields = CutPointFields(line);
      // Leaves before `sequence` is raised, so a dropped point uses up no number: the points
      // before and after it get 0 and 1.
      if (fields.name == kDroppedPointName) continue;
      visitor.Point(SourcePoint{number, sequence++, fields});
    }
  }
  reader.Close();
}

}  // namespace sidstar
