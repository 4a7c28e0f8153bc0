#include "geo/slip_rule.h"

#include <gtest/gtest.h>

namespace sidstar {
namespace {

// Near Houston: the reference, a point 360 NM east of it, one 90 NM east.
constexpr GeoPoint kReference{29.98, -95.34};

TEST(SlipRuleTest, FarAloneIsNotEnough) {
  const struct {
    const char* what;
    const char* latitude;
    const char* longitude;
    std::optional<GeoPoint> reference;
    bool linked;
    const char* warning;
  } cases[] = {
      {"a long real transition: far from the airport, linked to it by its legs", "30826175",
       "-088679144", kReference, true, ""},
      {"a lost minus sign on the longitude", "30826175", "088679144", kReference, false,
       "point lies 7150 NM from its airport's reference position 29.980000 -95.340000, more than "
       "300 NM, and no legs of at most 400 NM in its procedure lead there; a "
       "missing minus sign on the longitude?"},
      {"a real point cut off by a slipped neighbour: unlinked, but no slip brings it back",
       "30826175", "-088679144", kReference, false, ""},
      {"far, alone, but no slip explains it and real points lie so far out", "45000000",
       "-095340000", kReference, false, ""},
      {"no slip explains it, but nothing real lies so far out", "48500000", "-095340000",
       kReference, false,
       "point lies 1112 NM from its airport's reference position 29.980000 -95.340000, more than "
       "300 NM, and no legs of at most 400 NM in its procedure lead there"},
      {"beyond any transition, no hint", "50000000", "-095340000", kReference, false,
       "point lies 1203 NM from its airport's reference position 29.980000 -95.340000, more than "
       "300 NM, and no legs of at most 400 NM in its procedure lead there"},
      {"a slip whose undoing lands within reach (460 NM out)", "-30826175", "-087450000",
       kReference, false,
       "point lies 3679 NM from its airport's reference position 29.980000 -95.340000, more than "
       "300 NM, and no legs of at most 400 NM in its procedure lead there; a "
       "minus sign too many on the latitude?"},
      {"without a reference only the globe's edge counts", "-30826175", "-087450000", std::nullopt,
       false, ""},
      {"off the globe, swapped", "-095340000", "29980000", kReference, false,
       "latitude -95.340000 is outside -90..90; latitude and longitude swapped?"},
      {"off the globe without a reference, swapped", "-095340000", "29980000", std::nullopt, false,
       "latitude -95.340000 is outside -90..90; latitude and longitude swapped?"},
      {"off the globe, no slip explains it", "95000000", "-190000000", kReference, false,
       "latitude 95.000000 is outside -90..90 and longitude -190.000000 is outside -180..180"},
  };
  for (const auto& c : cases) {
    const GeoPoint position = *PositionOf(c.latitude, c.longitude);
    EXPECT_EQ(PointWarning(c.latitude, c.longitude, position, {c.reference, c.linked}), c.warning)
        << c.what;
  }
}

TEST(SlipRuleTest, DistancesShownAreRoundedUp) {
  EXPECT_EQ(WholeMilesUp(300.01), "301");
  EXPECT_EQ(WholeMilesUp(300.0), "300");
}

}  // namespace
}  // namespace sidstar
