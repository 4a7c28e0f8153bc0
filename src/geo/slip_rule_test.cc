/*
 * Compares the whole text PointWarning returns for a table of coordinate fields, so that one row
 * covers the fault, the distance shown and the hint together. Rows measure from one reference
 * position near Houston, except those that leave the reference out to switch the distance rule
 * off. The rounding of distances has its own test.
 */
#include "geo/slip_rule.h"

#include <gtest/gtest.h>

namespace sidstar {
namespace {

// Near Houston: the reference, a point 360 NM east of it, one 90 NM east.
constexpr GeoPoint kReference{29.98, -95.34};

TEST(SlipRuleTest, FarAloneIsNotEnough) {
  const struct {
    const char* what;
    // The digits count millionths of a degree: "30826175" is latitude 30.826175.
    const char* latitude;
    const char* longitude;
    std::optional<GeoPoint> reference;
    std::optional<double> neighbour_nm;
    // Empty when the point must pass without a warning.
    const char* warning;
  } cases[] = {
      {"a long real transition: far from the airport, near its neighbour", "30826175", "-088679144",
       kReference, 190, ""},
      {"legs up to the limit", "30826175", "-088679144", kReference, 400, ""},
      {"a lost minus sign on the longitude", "30826175", "088679144", kReference, 5000,
       "point lies 7150 NM from its airport's reference position 29.980000 -95.340000, more "
       "than 300 NM, and 5000 NM from the nearest point of its procedure, more than 400 NM; a "
       "missing minus sign on the longitude?"},
      {"the neighbour of a slipped point: far from both, but no slip brings it back", "30826175",
       "-088679144", kReference, 5000, ""},
      {"far, alone, but no slip explains it and real points lie so far out", "45000000",
       "-095340000", kReference, std::nullopt, ""},
      {"no slip explains it, but nothing real lies so far out", "48500000", "-095340000",
       kReference, std::nullopt,
       "point lies 1112 NM from its airport's reference position 29.980000 -95.340000, more than "
       "300 NM, and has no neighbour in its procedure"},
      {"beyond any transition, no hint", "50000000", "-095340000", kReference, 1100,
       "point lies 1203 NM from its airport's reference position 29.980000 -95.340000, more "
       "than 300 NM, and 1100 NM from the nearest point of its procedure, more than 400 NM"},
      {"a slip whose undoing lands within reach (460 NM out)", "-30826175", "-087450000",
       kReference, 3700,
       "point lies 3679 NM from its airport's reference position 29.980000 -95.340000, more "
       "than 300 NM, and 3700 NM from the nearest point of its procedure, more than 400 NM; a "
       "minus sign too many on the latitude?"},
      {"without a reference only the globe's edge counts", "-30826175", "-087450000", std::nullopt,
       3700, ""},
      {"off the globe, swapped", "-095340000", "29980000", kReference, std::nullopt,
       "latitude -95.340000 is outside -90..90; latitude and longitude swapped?"},
      {"off the globe without a reference, swapped", "-095340000", "29980000", std::nullopt,
       std::nullopt, "latitude -95.340000 is outside -90..90; latitude and longitude swapped?"},
      {"off the globe, no slip explains it", "95000000", "-190000000", kReference, std::nullopt,
       "latitude 95.000000 is outside -90..90 and longitude -190.000000 is outside -180..180"},
  };
  // In the swapped row with a reference, -95.34 and 29.98 trade places and land exactly on it, at
  // distance 0. Both sign changes leave the latitude beyond 90, so neither competes.
  for (const auto& c : cases) {
    // The result is read unchecked, so both fields of a row must parse, even where the value they
    // give lies off the globe.
    const GeoPoint position = *PositionOf(c.latitude, c.longitude);
    EXPECT_EQ(PointWarning(c.latitude, c.longitude, position, {c.reference, c.neighbour_nm}),
              c.warning)
        << c.what;
  }
}

TEST(SlipRuleTest, DistancesShownAreRoundedUp) {
  EXPECT_EQ(WholeMilesUp(300.01), "301");
  EXPECT_EQ(WholeMilesUp(300.0), "300");
}

}  // namespace
}  // namespace sidstar
