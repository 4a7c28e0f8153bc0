/*
 * Decides whether a point's coordinates are at fault and which slip would explain them. JudgePoint
 * tests the globe's edge first, then the distance rule of IsAstray, and looks for a hint only once
 * it has a fault; PointWarning joins the fault's text and the hint's. SlipHint serves twice: for
 * an unlinked point at a middling distance it settles whether there is a fault at all, and
 * JudgePoint then calls it again to name the slip.
 */
#include "geo/slip_rule.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "text/text.h"

namespace sidstar {
namespace {

struct Candidate {
  GeoHint hint;
  GeoPoint position;  // where the point lies with the slip undone
};

// The sign a value has now tells which slip to name: a positive one may have lost its minus, a
// negative one gained it. For (30, 88) the positions tried are (-30, 88), (30, -88) and (88, 30).
std::array<Candidate, 3> Candidates(GeoPoint point) {
  return {{
      {point.latitude > 0 ? GeoHint::kMissingMinusOnLatitude : GeoHint::kMinusTooManyOnLatitude,
       {-point.latitude, point.longitude}},
      {point.longitude > 0 ? GeoHint::kMissingMinusOnLongitude : GeoHint::kMinusTooManyOnLongitude,
       {point.latitude, -point.longitude}},
      {GeoHint::kSwapped, {point.longitude, point.latitude}},
  }};
}

std::string Degrees(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

// Needs a reference, which it reads unchecked; JudgePoint calls it only after IsAstray returned
// true, and that takes one.
std::string AstrayText(GeoPoint position, const PointSetting& setting) {
  const GeoPoint reference = *setting.reference;
  std::string text = "point lies ";
  text.append(WholeMilesUp(DistanceNm(position, reference)));
  text.append(" NM from its airport's reference position ").append(Degrees(reference.latitude));
  text.append(" ").append(Degrees(reference.longitude)).append(", more than ");
  text.append(DecimalText(static_cast<uint64_t>(kFarFromAirportNm)));
  text.append(" NM, and no legs of at most ");
  text.append(DecimalText(static_cast<uint64_t>(kLinkingLegNm)));
  return text.append(" NM in its procedure lead there");
}

}  // namespace

GeoHint SlipHint(GeoPoint point, const std::optional<GeoPoint>& reference) {
  if (!reference) {
    const GeoPoint swapped{point.longitude, point.latitude};
    return !InRange(point) && InRange(swapped) ? GeoHint::kSwapped : GeoHint::kNone;
  }
  GeoHint best = GeoHint::kNone;
  // Starting at the limit makes one comparison do two jobs: a candidate must lie within reach, the
  // limit included, and no farther than the best so far.
  double best_distance = kHintReachNm;
  for (const Candidate& candidate : Candidates(point)) {
    // Swapping can leave the globe: (30, -95) becomes latitude -95.
    if (!InRange(candidate.position)) continue;
    const double distance = DistanceNm(candidate.position, *reference);
    if (distance <= best_distance) {
      best = candidate.hint;
      best_distance = distance;
    }
  }
  return best;
}

// A point off the globe is not astray here; JudgePoint reports it under its own fault.
bool IsAstray(GeoPoint point, const PointSetting& setting) {
  // Linked is the common case: it needs no distance.
  if (!setting.reference || setting.linked || !InRange(point)) return false;
  const double from_airport = DistanceNm(point, *setting.reference);
  if (from_airport <= kFarFromAirportNm) return false;
  // A real transition cut off by a slipped neighbour is far and unlinked
  // too; it is astray only when a slip explains it or nothing real lies so
  // far out.
  return from_airport > kBeyondAnyTransitionNm ||
         SlipHint(point, setting.reference) != GeoHint::kNone;
}

PointJudgement JudgePoint(std::string_view latitude_field, std::string_view longitude_field,
                          GeoPoint position, const PointSetting& setting) {
  PointJudgement judgement;
  if (!InRange(position)) {
    judgement = {PointFault::kOffGlobe, OutOfRangeText(latitude_field, longitude_field, position)};
  } else if (IsAstray(position, setting)) {
    judgement = {PointFault::kAstray, AstrayText(position, setting)};
  }
  // Asked only after a fault, since a sound point can match a slip too: near an airport at
  // latitude 1, a point at latitude 2 would still be within reach at -2.
  if (judgement.fault != PointFault::kNone) judgement.hint = SlipHint(position, setting.reference);
  return judgement;
}

std::string PointWarning(std::string_view latitude_field, std::string_view longitude_field,
                         GeoPoint position, const PointSetting& setting) {
  PointJudgement judgement = JudgePoint(latitude_field, longitude_field, position, setting);
  if (judgement.hint != GeoHint::kNone)
    judgement.text.append("; ").append(HintText(judgement.hint));
  return judgement.text;
}

std::string WholeMilesUp(double distance_nm) {
  return DecimalText(static_cast<uint64_t>(std::ceil(distance_nm)));
}

}  // namespace sidstar
