// Checks one procedure source file: reads it as the conversion will (same
// reader, same line rules, same field cutting) and reports, line by line,
// what a user would not expect the conversion to make of it.
#ifndef SIDSTAR_CHECK_SOURCE_CHECK_H_
#define SIDSTAR_CHECK_SOURCE_CHECK_H_

#include <cstdint>
#include <optional>
#include <string>

#include "check/check_report.h"
#include "convert/line_format.h"
#include "geo/geo.h"
#include "platform/platform.h"

namespace sidstar {

// What the conversion will write for the file.
struct SourceTotals {
  uint64_t procedures = 0;  // procedure header lines: sections of its block
  uint64_t points = 0;      // point entries over all its procedures
};

// Takes the procedures and point entries that the line walk cuts, so that
// the survey of an airport and the line findings come from one cut of each
// line. The views are valid during the call only.
class LineSurvey {
 public:
  virtual ~LineSurvey() = default;
  virtual void Procedure(uint64_t line, const HeaderFields& header) = 0;
  // `position` as PositionOf gives it for the point's coordinates.
  virtual void Point(uint64_t line, const PointFields& point, std::optional<GeoPoint> position) = 0;
};

// Reads the file at `path` through one open file of `platform` (its raw
// bytes, then, rewound, its lines), only opening, reading, rewinding and
// closing it, reports the line findings in the order of their lines and
// hands `survey` every procedure and point entry the run writes. Raises the
// error of a failed open, read or close; the findings so far stay reported.
SourceTotals CheckSourceFile(Platform& platform, const std::string& path, FileReport& report,
                             LineSurvey& survey);

}  // namespace sidstar

#endif  // SIDSTAR_CHECK_SOURCE_CHECK_H_
