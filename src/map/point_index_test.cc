#include "map/point_index.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace sidstar {
namespace {

// What the review page did before the index: the distance to every point.
std::optional<size_t> EveryPoint(const std::vector<MapPoint>& points, GeoPoint where,
                                 double reach_nm) {
  std::optional<size_t> best;
  double best_nm = reach_nm;
  for (size_t i = 0; i < points.size(); ++i) {
    const double nm = DistanceNm(where, points[i].position);
    if (nm <= best_nm) {
      best = i;
      best_nm = nm;
    }
  }
  return best;
}

MapPoint At(double latitude, double longitude) {
  MapPoint point;
  point.position = GeoPoint{latitude, longitude};
  return point;
}

// Points where a search by cells may go wrong: at the poles, on both sides
// of the antimeridian and of the equator, two at one position, some within
// the reach of each other, and a crowd; each sought at its own position and
// a little off it, and between the two of a pair.
TEST(PointIndexTest, FindsWhatMeasuringEveryPointFinds) {
  std::vector<MapPoint> points = {
      At(90, 0),
      At(-90, 45),
      At(89.99999, 120),
      At(0, 180),
      At(0, -180),
      At(0.00001, 179.9999),
      At(0, 0),
      At(-0.000001, 0),
      At(40, -100),
      At(40, -100),
      At(40.0001, -100),
      At(40.0002, -100),
      At(40.00015, -100.00015),
      At(-33.9, 151.2),
      At(51.47, -0.4543),
      At(51.47, -0.4542),
  };
  for (int i = 0; i < 200; ++i)
    points.push_back(At(10 + (i % 20) * 0.00005, 20 + (i / 20) * 0.00007));
  const double offsets[][2] = {{0, 0}, {0.0001, 0}, {0, 0.0001}, {-0.00013, 0.00011}, {0.001, 0}};
  for (const double reach : {0.01, 0.1}) {
    const PointIndex index(points, reach);
    for (size_t i = 0; i < points.size(); ++i) {
      for (const auto& offset : offsets) {
        const GeoPoint where{std::min(90.0, points[i].position.latitude + offset[0]),
                             points[i].position.longitude + offset[1]};
        EXPECT_EQ(index.Nearest(where), EveryPoint(points, where, reach))
            << "point " << i << " offset " << offset[0] << "," << offset[1] << " reach " << reach;
      }
    }
  }
}

TEST(PointIndexTest, NoPointWithinReach) {
  const std::vector<MapPoint> none;
  EXPECT_EQ(PointIndex(none, 0.01).Nearest(GeoPoint{40, -100}), std::nullopt);
  const std::vector<MapPoint> far = {At(40.001, -100)};
  EXPECT_EQ(PointIndex(far, 0.01).Nearest(GeoPoint{40, -100}), std::nullopt);
}

}  // namespace
}  // namespace sidstar
