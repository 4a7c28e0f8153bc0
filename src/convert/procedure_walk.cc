/*
 * Turns the lines of a source file into visitor calls, numbering procedures through the file and
 * points within each procedure. The overload that takes a path only opens and closes the file
 * around the other one, which does the walking.
 */
#include "convert/procedure_walk.h"

#include "convert/source_reader.h"

namespace sidstar {

void WalkSource(Platform& platform, const std::string& path, SourceVisitor& visitor) {
  SourceReader reader(platform, path);
  reader.Open();
  WalkSource(reader, visitor);
  reader.Close();
}

void WalkSource(SourceReader& reader, SourceVisitor& visitor) {
  uint64_t procedures = 0;
  uint64_t sequence = 0;
  for (uint64_t number = 1; !reader.AtEnd(); ++number) {
    const std::string_view line = reader.ReadLine();
    const LineKind kind = KindOfLine(line);
    if (kind == LineKind::kHeader) {
      const HeaderFields header = CutHeaderFields(line);
      visitor.Procedure(SourceProcedure{number, procedures++, header.id, header.runway});
      sequence = 0;
    } else if (kind == LineKind::kPoint && procedures > 0) {
      const PointFields fields = CutPointFields(line);
      // Skipped before sequence++, so a dropped point leaves no gap in the numbering.
      if (fields.name == kDroppedPointName) continue;
      visitor.Point(SourcePoint{number, sequence++, fields});
    }
  }
}

}  // namespace sidstar
