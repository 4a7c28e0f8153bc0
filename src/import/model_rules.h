// What the import refuses of an airport's model as a whole, whatever format
// it was read from, because `sidstar --check` of the tree would warn of it:
// one Id and runway listed twice with other points, and more points than
// the check surveys of an airport.
#ifndef SIDSTAR_IMPORT_MODEL_RULES_H_
#define SIDSTAR_IMPORT_MODEL_RULES_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/procedure_model.h"

namespace sidstar {

// `sidstar --check` surveys at most this many points of an airport, SID and
// STAR together (the check's kMaxSurveyedPoints, which this layer cannot
// see; a test of the program holds the two equal); real airports have a few
// thousand.
constexpr uint64_t kMostPointsOfAnAirport = uint64_t{1} << 16;

// Two lines of one kind of procedure with one id and runway and other
// points: indices into the lines.
struct ListedTwice {
  size_t earlier = 0;
  size_t later = 0;
};

// The first line of `lines` whose id and runway an earlier line has with
// other points (names or coordinates), and that earlier line; nothing when
// there is none. Lines alike are no repetition: a runway listed twice gives
// them.
std::optional<ListedTwice> FirstListedTwice(const std::vector<ModelLine>& lines);

// Says that `later` repeats the id and runway of the line at `earlier_place`
// ("line 12") with other points.
std::string ListedTwiceText(const ModelLine& later, std::string_view earlier_place);

// Why an airport of `points` point lines is refused, in words; empty when
// they are at most kMostPointsOfAnAirport.
std::string TooManyPoints(uint64_t points);

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_MODEL_RULES_H_
