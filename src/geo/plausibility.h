// The words of the geographic findings about a point: coordinates outside
// the globe, and the slip that would explain a point far from its airport (a
// sign lost or added, latitude and longitude swapped); slip_rule.h judges.
// The conversion copies coordinates as text, so these slips would otherwise
// go straight into navigation data.
#ifndef SIDSTAR_GEO_PLAUSIBILITY_H_
#define SIDSTAR_GEO_PLAUSIBILITY_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "geo/geo.h"

namespace sidstar {

// A point farther than this from its airport's reference position is far.
// Real transitions reach some 150 to 200 NM from their airport; a lost minus
// sign moves a point by twice its latitude or longitude, which is thousands
// of miles away except within a few degrees of the equator or the prime
// meridian.
constexpr double kFarFromAirportNm = 300;

// Below this many positions in range, an airport has no reference position: the
// median of one or two points says nothing about which of them is astray.
constexpr uint64_t kMinPointsForReference = 3;

// The slip that would explain a point's position.
enum class GeoHint {
  kNone,
  kMissingMinusOnLatitude,
  kMinusTooManyOnLatitude,
  kMissingMinusOnLongitude,
  kMinusTooManyOnLongitude,
  kSwapped,
};

// "a missing minus sign on the latitude?" and the like; empty for kNone.
std::string_view HintText(GeoHint hint);

// The reference position of an airport from a sample of its positions in range:
// their MedianPosition, or nothing for fewer than kMinPointsForReference.
std::optional<GeoPoint> ReferenceOf(const PositionSample& sample);

// "latitude 91.000000 is outside -90..90" and the like, for a position
// off the globe read from these fields; empty for one on it.
std::string OutOfRangeText(std::string_view latitude_field, std::string_view longitude_field,
                           GeoPoint position);

}  // namespace sidstar

#endif  // SIDSTAR_GEO_PLAUSIBILITY_H_
