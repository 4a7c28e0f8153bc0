#include "geo/plausibility.h"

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

std::array<Candidate, 3> Candidates(GeoPoint point) {
  return {{
      {point.latitude > 0 ? GeoHint::kMissingMinusOnLatitude : GeoHint::kMinusTooManyOnLatitude,
       {-point.latitude, point.longitude}},
      {point.longitude > 0 ? GeoHint::kMissingMinusOnLongitude : GeoHint::kMinusTooManyOnLongitude,
       {point.latitude, -point.longitude}},
      {GeoHint::kSwapped, {point.longitude, point.latitude}},
  }};
}

// A value as the report shows degrees computed, not read: six decimals.
std::string Degrees(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

}  // namespace

std::string OutOfRangeText(std::string_view latitude_field, std::string_view longitude_field,
                           GeoPoint position) {
  std::string text;
  if (!LatitudeInRange(position.latitude)) {
    text.append("latitude ").append(DegreesText(latitude_field)).append(" is outside -90..90");
  }
  if (!LongitudeInRange(position.longitude)) {
    text.append(text.empty() ? "longitude " : " and longitude ");
    text.append(DegreesText(longitude_field)).append(" is outside -180..180");
  }
  return text;
}

namespace {

std::string FarText(double distance, GeoPoint reference) {
  std::string text = "point lies ";
  text.append(DecimalText(static_cast<uint64_t>(std::lround(distance))));
  text.append(" NM from the file's reference position ").append(Degrees(reference.latitude));
  text.append(" ").append(Degrees(reference.longitude)).append(", more than ");
  return text.append(DecimalText(static_cast<uint64_t>(kFarFromAirportNm))).append(" NM");
}

}  // namespace

std::string_view HintText(GeoHint hint) {
  switch (hint) {
    case GeoHint::kNone:
      return "";
    case GeoHint::kMissingMinusOnLatitude:
      return "a missing minus sign on the latitude?";
    case GeoHint::kMinusTooManyOnLatitude:
      return "a minus sign too many on the latitude?";
    case GeoHint::kMissingMinusOnLongitude:
      return "a missing minus sign on the longitude?";
    case GeoHint::kMinusTooManyOnLongitude:
      return "a minus sign too many on the longitude?";
    case GeoHint::kSwapped:
      return "latitude and longitude swapped?";
  }
  return "";
}

GeoHint HintFor(GeoPoint point, const std::optional<GeoPoint>& reference) {
  // Without a reference only a point off the globe is known to be wrong.
  if (!reference && InRange(point)) return GeoHint::kNone;
  GeoHint best = GeoHint::kNone;
  double best_distance = kFarFromAirportNm;
  for (const Candidate& candidate : Candidates(point)) {
    if (!InRange(candidate.position)) continue;
    if (!reference) {
      if (candidate.hint == GeoHint::kSwapped) return candidate.hint;
      continue;
    }
    const double distance = DistanceNm(candidate.position, *reference);
    if (distance <= best_distance) {
      best = candidate.hint;
      best_distance = distance;
    }
  }
  return best;
}

std::optional<GeoPoint> ReferenceOf(const PositionSample& sample) {
  if (sample.Added() < kMinPointsForReference) return std::nullopt;
  return sample.Median();
}

std::string GeoWarning(std::string_view latitude_field, std::string_view longitude_field,
                       GeoPoint position, const std::optional<GeoPoint>& reference) {
  std::string text;
  if (!InRange(position)) {
    text = OutOfRangeText(latitude_field, longitude_field, position);
  } else if (reference) {
    const double distance = DistanceNm(position, *reference);
    if (distance > kFarFromAirportNm) text = FarText(distance, *reference);
  }
  if (text.empty()) return text;
  const GeoHint hint = HintFor(position, reference);
  if (hint != GeoHint::kNone) text.append("; ").append(HintText(hint));
  return text;
}

}  // namespace sidstar
