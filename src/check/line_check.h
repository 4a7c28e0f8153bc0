// Tells what the conversion will make of one source line, cutting it exactly
// as the conversion does, and reports what a user would not expect: missing
// or cut-off fields, coordinates that will not read as degrees, characters
// that mean something in a key=value file, and lines that carry nothing.
#ifndef SIDSTAR_CHECK_LINE_CHECK_H_
#define SIDSTAR_CHECK_LINE_CHECK_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "check/check_report.h"
#include "convert/line_format.h"
#include "geo/geo.h"

namespace sidstar {

// Where a line stands, and its text as the source reader yields it: `text`
// is the kept prefix and `length` the full length of the line.
struct SourceLine {
  uint64_t number;
  std::string_view text;
  uint64_t length;
};

// A procedure header line: its Id and runway. Returns its fields as the
// conversion cuts them, views into `line.text`.
HeaderFields CheckHeaderLine(const SourceLine& line, FileReport& report);

// A point entry as the check read it: its fields as the conversion cuts them
// (views into the line), and its position when both coordinates read as
// degrees (PositionOf; on the globe or not).
struct CheckedPoint {
  PointFields fields;
  std::optional<GeoPoint> position;
};

// A point line inside a procedure. Returns its entry when it gives one,
// nothing when its name is the one blank that drops it (reported as info).
std::optional<CheckedPoint> CheckPointLine(const SourceLine& line, FileReport& report);

// A line the conversion passes over: a point line or any other non-empty line
// before the first procedure header, and a line that starts with a
// lower-case p or s anywhere.
void CheckIgnoredLine(const SourceLine& line, bool before_first_header, FileReport& report);

}  // namespace sidstar

#endif  // SIDSTAR_CHECK_LINE_CHECK_H_
