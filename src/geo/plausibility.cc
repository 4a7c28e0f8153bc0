/*
 * Turns judgements about a point into text and decides when an airport has enough positions for a
 * reference. The range text takes its numbers from the source fields, so they appear digit for
 * digit, while the parsed position decides what is reported.
 */
#include "geo/plausibility.h"

#include "text/text.h"

namespace sidstar {

std::string OutOfRangeText(std::string_view latitude_field, std::string_view longitude_field,
                           GeoPoint position) {
  std::string text;
  if (!LatitudeInRange(position.latitude)) {
    text.append("latitude ").append(DegreesText(latitude_field)).append(" is outside -90..90");
  }
  if (!LongitudeInRange(position.longitude)) {
    // With both out of range the parts join up: "latitude 91.000000 is outside -90..90 and
    // longitude 181.000000 is outside -180..180".
    text.append(text.empty() ? "longitude " : " and longitude ");
    text.append(DegreesText(longitude_field)).append(" is outside -180..180");
  }
  return text;
}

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

std::optional<GeoPoint> ReferenceOf(const PositionSample& sample) {
  // Counts the positions added, not those kept in the sample.
  if (sample.Added() < kMinPointsForReference) return std::nullopt;
  return sample.Median();
}

}  // namespace sidstar
