// The local projection of an airport's map: an azimuthal equidistant
// projection centred on the airport, so every distance and direction from
// the centre is true at any latitude, poles and antimeridian included.
#ifndef SIDSTAR_GEO_PROJECTION_H_
#define SIDSTAR_GEO_PROJECTION_H_

#include "geo/geo.h"

namespace sidstar {

// Nautical miles east and north of a centre, on its projection.
struct Offset {
  double east;
  double north;
};

// Where `point` lies on the projection around `centre`: at its great-circle
// distance from the centre, in its initial direction from it (north up).
// Both positions must be in range.
Offset ProjectNm(GeoPoint centre, GeoPoint point);

}  // namespace sidstar

#endif  // SIDSTAR_GEO_PROJECTION_H_
