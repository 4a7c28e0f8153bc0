// The content of one generated procedure source file, and the number of bytes
// sidstar writes for it, worked out from the region file format on its own so
// the floor can write as much without converting anything.
#ifndef SIDSTAR_BENCH_GEN_SOURCE_FILE_H_
#define SIDSTAR_BENCH_GEN_SOURCE_FILE_H_

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "random.h"

namespace sidstar::bench {

enum class Kind { kSid, kStar };

// Where an airport lies, in millionths of a degree; its procedures' points
// are scattered around it, up to 85 NM north or south and east or west.
struct Place {
  int64_t latitude;
  int64_t longitude;
};

struct SourceFile {
  std::string content;    // CR LF line ends
  uint64_t output_bytes;  // the kind block sidstar appends for it
};

// Where an airport's fixes lie, by name: latitude and longitude text.
using FixPlaces = std::map<std::string, std::pair<std::string, std::string>>;

// 4 to 40 procedures of 3 to 16 points each; about 5% of point names are a
// single blank, which the conversion passes over. A name drawn again for the
// airport keeps the place it got first (`fixes`, shared by its SID and STAR
// files), as in real data, so that `sidstar --check` finds nothing to report.
SourceFile MakeSourceFile(Random& random, Kind kind, std::string_view airport_key, Place place,
                          FixPlaces& fixes);

}  // namespace sidstar::bench

#endif  // SIDSTAR_BENCH_GEN_SOURCE_FILE_H_
