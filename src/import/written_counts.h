// What an import wrote into the new tree, as its summary tells it whatever
// format the procedures came from.
#ifndef SIDSTAR_IMPORT_WRITTEN_COUNTS_H_
#define SIDSTAR_IMPORT_WRITTEN_COUNTS_H_

#include <cstdint>
#include <ostream>

namespace sidstar {

struct WrittenCounts {
  uint64_t sid_files = 0;
  uint64_t star_files = 0;
  uint64_t sid_lines = 0;  // every line: headers and points
  uint64_t star_lines = 0;
  uint64_t points = 0;
};

// Prints, one line each: the source files written (sid and star), the SID
// lines, the STAR lines and the points.
void PrintWrittenCounts(std::ostream& out, const WrittenCounts& written);

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_WRITTEN_COUNTS_H_
