// The procedures of one airport as one tree holds them, read file by file
// in run order through the walk every reader shares.
#ifndef SIDSTAR_DIFF_AIRPORT_SIDES_H_
#define SIDSTAR_DIFF_AIRPORT_SIDES_H_

#include <string>
#include <vector>

#include "diff/cycle_diff.h"

namespace sidstar {

struct DiffProcedure {
  std::string id;
  std::string runway;
  std::string source;
  uint64_t line = 0;
  std::vector<DiffPoint> points;
};

// One airport's procedures on one side, per pass of kPasses.
struct AirportSide {
  std::vector<DiffProcedure> procedures[2];
};

// Appends the procedures of the file at `path` to `into`, in file order.
// A file that cannot be read raises an Exception naming it and `tree`
// ("the old tree").
void ReadProcedures(Platform& platform, const std::string& path, std::string_view tree,
                    std::vector<DiffProcedure>& into);

}  // namespace sidstar

#endif  // SIDSTAR_DIFF_AIRPORT_SIDES_H_
