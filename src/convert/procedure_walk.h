// The procedures and point entries that a run writes for a source file, with
// the lines they come from: the same reader, the same line kinds, the same
// skipping and numbering and the same field cutting as the conversion, for
// the readers of the data that are no run (the check, the map, the GeoJSON
// export).
#ifndef SIDSTAR_CONVERT_PROCEDURE_WALK_H_
#define SIDSTAR_CONVERT_PROCEDURE_WALK_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "convert/line_format.h"
#include "platform/platform.h"

namespace sidstar {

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

class SourceReader;

// The same walk through a reader that the caller opened, from its read
// position to the end; the reader stays open, so a second pass over the same
// file can Rewind it rather than open the file again (which could then be
// another file). Raises the error of a failed read.
void WalkSource(SourceReader& reader, SourceVisitor& visitor);

}  // namespace sidstar

#endif  // SIDSTAR_CONVERT_PROCEDURE_WALK_H_
