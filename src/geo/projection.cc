#include "geo/projection.h"

#include <cmath>

namespace sidstar {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

}  // namespace

Offset ProjectNm(GeoPoint centre, GeoPoint point) {
  const double distance = DistanceNm(centre, point);
  if (distance == 0) return Offset{0, 0};
  const double lat0 = centre.latitude * kRadiansPerDegree;
  const double lat = point.latitude * kRadiansPerDegree;
  const double dlon = WrappedLongitudeDelta(centre.longitude, point.longitude) * kRadiansPerDegree;
  const double bearing =
      std::atan2(std::sin(dlon) * std::cos(lat),
                 std::cos(lat0) * std::sin(lat) - std::sin(lat0) * std::cos(lat) * std::cos(dlon));
  return Offset{distance * std::sin(bearing), distance * std::cos(bearing)};
}

}  // namespace sidstar
