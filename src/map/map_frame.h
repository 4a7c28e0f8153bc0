// Where an airport's map puts things: the local projection around the
// airport, fitted to the points that lie where they should, and a scale bar
// length.
#ifndef SIDSTAR_MAP_MAP_FRAME_H_
#define SIDSTAR_MAP_MAP_FRAME_H_

#include "geo/geo.h"
#include "geo/projection.h"

namespace sidstar {

struct Pixel {
  double x;
  double y;
};

// The box, in projected nautical miles, that the map must show.
class Extent {
 public:
  void Add(Offset offset);
  bool Empty() const { return empty_; }
  Offset Low() const { return low_; }
  Offset High() const { return high_; }

 private:
  bool empty_ = true;
  Offset low_{0, 0};
  Offset high_{0, 0};
};

// Fits an extent into a square drawing area of `size` pixels with `margin`
// pixels to spare on every side, keeping the scale the same both ways and
// the centre of the projection in the middle, so range rings around it stay
// whole.
class MapFrame {
 public:
  // The smallest span shown, so a lone point or a tight cluster is not
  // magnified into nonsense.
  static constexpr double kMinSpanNm = 10;

  MapFrame(GeoPoint centre, const Extent& extent, double size, double margin);

  Pixel Place(GeoPoint point) const;
  // Like Place, but pulled inside the drawing area: for points far off the
  // map, which are drawn on its edge in their direction.
  Pixel PlaceOnMap(GeoPoint point) const;
  // The same for a point already projected around the centre.
  Pixel PlaceOffsetOnMap(Offset offset) const;
  double PixelsPerNm() const { return scale_; }
  GeoPoint Centre() const { return centre_; }

 private:
  GeoPoint centre_;
  double scale_;
  double size_;
  double edge_;  // how close to the border a pulled-in point goes
};

// The longest length of the form 1, 2 or 5 times a power of ten that is at
// most `longest_nm`; `longest_nm` must be positive.
double ScaleBarNm(double longest_nm);

}  // namespace sidstar

#endif  // SIDSTAR_MAP_MAP_FRAME_H_
