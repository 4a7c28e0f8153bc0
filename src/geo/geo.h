// Geographic arithmetic on the coordinates of source files, on one model of
// the Earth (a sphere of kEarthRadiusNm): reading a coordinate field as
// degrees, great-circle distances, and the robust centre of a set of points.
#ifndef SIDSTAR_GEO_GEO_H_
#define SIDSTAR_GEO_GEO_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sidstar {

struct GeoPoint {
  double latitude;   // degrees, north positive
  double longitude;  // degrees, east positive
};

// The mean radius of the Earth in nautical miles (6371.0088 km / 1.852).
constexpr double kEarthRadiusNm = 3440.065;

// A coordinate field reads as degrees when it is an optional minus sign and
// at least 7 digits: the conversion puts the decimal point before the last
// six, so the value is the number divided by 1,000,000. Nothing otherwise.
std::optional<double> CoordinateDegrees(std::string_view field);

// Where a point lies when both its coordinate fields read as degrees (in
// range or not); nothing otherwise.
std::optional<GeoPoint> PositionOf(std::string_view latitude_field,
                                   std::string_view longitude_field);

// A well-formed coordinate field as a decimal number in degrees, exactly as
// its digits stand, in the plainest form a JSON or SVG reader takes: sign,
// whole degrees without leading zeros, point, six digits ("-037414722" gives
// "-37.414722", "0000005" gives "0.000005"). The field must read as degrees.
std::string DegreesText(std::string_view field);

// Appends DegreesText(field) to `out`, for writers of many coordinates.
void AppendDegreesText(std::string& out, std::string_view field);

// A latitude within -90..90 and a longitude within -180..180.
bool LatitudeInRange(double latitude);
bool LongitudeInRange(double longitude);
inline bool InRange(GeoPoint point) {
  return LatitudeInRange(point.latitude) && LongitudeInRange(point.longitude);
}

// The great-circle distance between two positions in range, in nautical
// miles (haversine on a sphere of kEarthRadiusNm).
double DistanceNm(GeoPoint a, GeoPoint b);

// The cosine of a latitude in degrees, as DistanceNm takes it.
double LatitudeCosine(double latitude);

// DistanceNm(a, b), bit for bit, from the LatitudeCosine of each position's
// latitude, for callers that measure from one position many times.
double DistanceNm(GeoPoint a, double cos_a, GeoPoint b, double cos_b);

// The robust centre of a set of positions in range: the median latitude and
// the median longitude, the longitudes taken around the circle from the
// widest gap between them, so that points on both sides of the antimeridian
// have their median next to it and not on the far side of the Earth. A
// minority of stray points cannot move it far. `points` must not be empty.
GeoPoint MedianPosition(std::span<const GeoPoint> points);

// A bounded, evenly spread sample of a stream of positions: every point while
// there are at most kMaxSample, then every second, fourth, ... point, so its
// memory stays the same however many points a file holds.
class PositionSample {
 public:
  static constexpr size_t kMaxSample = 4096;

  void Add(GeoPoint point);
  // How many positions were added, sampled or not.
  uint64_t Added() const { return added_; }
  // MedianPosition of the sample; nothing when no position was added.
  std::optional<GeoPoint> Median() const;

 private:
  std::vector<GeoPoint> sample_;
  uint64_t added_ = 0;
  uint64_t stride_ = 1;
};

// Normalises a longitude difference into -180..180.
double WrappedLongitudeDelta(double from, double to);

}  // namespace sidstar

#endif  // SIDSTAR_GEO_GEO_H_
