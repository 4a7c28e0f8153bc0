/*
 * Turns a position into miles east and north of a centre by taking the great-circle distance and
 * the initial bearing between the two and resolving that pair into components.
 */
#include "geo/projection.h"

#include "geo/portable_math.h"

namespace sidstar {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

}  // namespace

Offset ProjectNm(GeoPoint centre, GeoPoint point) {
  const double distance = DistanceNm(centre, point);
  // Coinciding points have no bearing, so they are answered before the arc tangent.
  if (distance == 0) return Offset{0, 0};
  const double lat0 = centre.latitude * kRadiansPerDegree;
  const double lat = point.latitude * kRadiansPerDegree;
  const double dlon = WrappedLongitudeDelta(centre.longitude, point.longitude) * kRadiansPerDegree;
  const double cos_lat = PortableCosine(lat);
  const double cos_dlon = PortableCosine(dlon);
  // The eastward part goes first, so the angle runs clockwise from north: due east gives 90
  // degrees, hence sine for east below.
  const double bearing = PortableArcTangent2(
      PortableSine(dlon) * cos_lat,
      PortableCosine(lat0) * PortableSine(lat) - PortableSine(lat0) * cos_lat * cos_dlon);
  return Offset{distance * PortableSine(bearing), distance * PortableCosine(bearing)};
}

}  // namespace sidstar
