// Checks one procedure source file: reads it as the conversion will (same
// reader, same line rules, same field cutting) and reports, line by line,
// what a user would not expect the conversion to make of it.
#ifndef SIDSTAR_CHECK_SOURCE_CHECK_H_
#define SIDSTAR_CHECK_SOURCE_CHECK_H_

#include <cstdint>
#include <string>

#include "check/check_report.h"
#include "platform/platform.h"

namespace sidstar {

// What the conversion will write for the file.
struct SourceTotals {
  uint64_t procedures = 0;  // procedure header lines: sections of its block
  uint64_t points = 0;      // point entries over all its procedures
};

// Reads the file at `path` through `platform`, only opening, reading and
// closing it, and reports findings in the order of their lines. Raises the
// error of a failed open, read or close; the findings so far stay reported.
SourceTotals CheckSourceFile(Platform& platform, const std::string& path, FileReport& report);

}  // namespace sidstar

#endif  // SIDSTAR_CHECK_SOURCE_CHECK_H_
