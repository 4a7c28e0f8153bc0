// Which points the check calls astray: a slip (a sign lost or added, latitude
// and longitude swapped) moves a point far from its airport and away from the
// points of its procedure that lead back to the airport, and undoing the slip
// brings it back; a real enroute transition is far from its airport too, but
// linked to it by legs of a few hundred miles. The thresholds and the
// real-data figures behind them are in docs/check.md.
#ifndef SIDSTAR_GEO_SLIP_RULE_H_
#define SIDSTAR_GEO_SLIP_RULE_H_

#include <optional>
#include <string>
#include <string_view>

#include "geo/geo.h"
#include "geo/plausibility.h"

namespace sidstar {

// A point is astray only when it lies more than kFarFromAirportNm from its
// airport's reference position and no chain of legs of at most this length,
// through the points before or after it in its procedure, reaches a point
// within kFarFromAirportNm. Real legs are at most 234 NM long.
constexpr double kLinkingLegNm = 400;

// Undoing a slip must bring the point within this of the reference position:
// real points lie up to 458 NM from it.
constexpr double kHintReachNm = 500;

// Farther than this from the reference, a point far from its neighbours is
// astray even when no slip explains it (a mistyped digit).
constexpr double kBeyondAnyTransitionNm = 1000;

// Where a point stands among the others of its airport.
struct PointSetting {
  std::optional<GeoPoint> reference;  // its airport's, if it has one
  // True when legs of at most kLinkingLegNm, through consecutive points of
  // its procedure, link it to a point within kFarFromAirportNm of the
  // reference (itself included).
  bool linked = false;
};

// The slip whose undoing puts `point` on the globe and, when there is a
// reference, within kHintReachNm of it, the nearest if several do. Without a
// reference only a point off the globe gets a hint: latitude and longitude
// swapped, when that puts it on the globe.
GeoHint SlipHint(GeoPoint point, const std::optional<GeoPoint>& reference);

// True for a point on the globe that the rule calls astray (see above).
bool IsAstray(GeoPoint point, const PointSetting& setting);

// What is wrong with a point, if anything.
enum class PointFault { kNone, kOffGlobe, kAstray };

// The judgement of a point whose coordinate fields both read as degrees
// (`position` from them): its fault, the text that tells it (empty for
// kNone) and the SlipHint that would explain it. Distances are shown rounded
// up, so never below the limit they are said to exceed.
struct PointJudgement {
  PointFault fault = PointFault::kNone;
  std::string text;
  GeoHint hint = GeoHint::kNone;
};
PointJudgement JudgePoint(std::string_view latitude_field, std::string_view longitude_field,
                          GeoPoint position, const PointSetting& setting);

// The judgement as one warning, the hint's text, if any, after "; "; the
// empty text for a point without fault.
std::string PointWarning(std::string_view latitude_field, std::string_view longitude_field,
                         GeoPoint position, const PointSetting& setting);

// A distance in NM as the report shows it: whole miles, rounded up.
std::string WholeMilesUp(double distance_nm);

}  // namespace sidstar

#endif  // SIDSTAR_GEO_SLIP_RULE_H_
