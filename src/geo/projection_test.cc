#include "geo/projection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sidstar {
namespace {

double Length(Offset offset) { return std::hypot(offset.east, offset.north); }

// Distances from the centre must be drawn true wherever the airport lies:
// at the poles, where meridians meet, and across the antimeridian.
TEST(ProjectNmTest, DrawsDistancesFromTheCentreTrue) {
  const struct {
    GeoPoint centre;
    GeoPoint point;
  } cases[] = {
      {{-90, 0}, {-89.5, 45}},  // the South Pole, a square around it
      {{-90, 0}, {-89.5, -135}},
      {{-89.998, 166.0}, {-89.5, 0}},        // near the pole, across it
      {{78.246, 15.465}, {79.0, 30.0}},      // Svalbard
      {{-17.755, 177.44}, {-18.0, -178.0}},  // Nadi across the antimeridian
      {{55.97, 37.41}, {55.97, 37.41}},
  };
  for (const auto& c : cases) {
    const double drawn = Length(ProjectNm(c.centre, c.point));
    const double truth = DistanceNm(c.centre, c.point);
    EXPECT_NEAR(drawn, truth, truth * 1e-9 + 1e-9) << c.point.latitude << " " << c.point.longitude;
  }
}

TEST(ProjectNmTest, KeepsDirectionsFromTheCentre) {
  const GeoPoint centre{40, -100};
  const Offset north = ProjectNm(centre, {41, -100});
  EXPECT_NEAR(north.east, 0, 1e-9);
  EXPECT_GT(north.north, 0);
  const Offset east = ProjectNm(centre, {40, -99});
  EXPECT_GT(east.east, 0);
  const Offset west_across = ProjectNm({0, 179.5}, {0, -179.5});
  EXPECT_GT(west_across.east, 0);  // the short way, eastwards over the antimeridian
  EXPECT_NEAR(west_across.east, DistanceNm({0, 179.5}, {0, -179.5}), 1e-6);
}

}  // namespace
}  // namespace sidstar
