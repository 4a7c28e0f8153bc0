#include "geo/plausibility.h"

#include <gtest/gtest.h>

namespace sidstar {
namespace {

const GeoPoint kSheremetyevo{55.972778, 37.414722};
const GeoPoint kSydney{-33.946111, 151.177222};
const GeoPoint kFrankfurt{50.033333, 8.570556};
const GeoPoint kKennedy{40.639722, -73.778889};
const GeoPoint kSingapore{1.359167, 103.989444};
const GeoPoint kNadi{-17.755278, 177.443611};

TEST(HintForTest, NamesTheSlipThatBringsThePointBack) {
  const struct {
    GeoPoint point;
    std::optional<GeoPoint> reference;
    GeoHint hint;
  } cases[] = {
      {{-55.9, 37.5}, kSheremetyevo, GeoHint::kMinusTooManyOnLatitude},
      {{33.8, 151.0}, kSydney, GeoHint::kMissingMinusOnLatitude},
      {{50.1, -8.4}, kFrankfurt, GeoHint::kMinusTooManyOnLongitude},
      {{40.7, 73.9}, kKennedy, GeoHint::kMissingMinusOnLongitude},
      {{37.5, 55.9}, kSheremetyevo, GeoHint::kSwapped},
      {{-4.5, 104.0}, kSingapore, GeoHint::kMinusTooManyOnLatitude},
      // Across the antimeridian: 178.9 west is 260 NM from Nadi the short way
      // round, so only a slip elsewhere could put a point far from it.
      {{-17.8, -175.0}, kNadi, GeoHint::kMinusTooManyOnLongitude},
      {{17.8, -178.9}, kNadi, GeoHint::kMissingMinusOnLatitude},
      // Nothing explains a point that is simply elsewhere.
      {{10.0, 10.0}, kSheremetyevo, GeoHint::kNone},
      // Near both zero lines every slip leaves the point as far as before.
      {{-5.0, -5.0}, GeoPoint{5.0, 5.0}, GeoHint::kNone},
      // Of two slips that would do, the nearer result wins.
      {{10.0, -10.0}, GeoPoint{10.0, 10.0}, GeoHint::kMinusTooManyOnLongitude},
      // Out of range: only a swap can bring a point back, with a reference or without.
      {{120.0, 45.0}, std::nullopt, GeoHint::kSwapped},
      {{120.0, 45.0}, GeoPoint{45.0, 120.0}, GeoHint::kSwapped},
      {{120.0, 45.0}, kSheremetyevo, GeoHint::kNone},
      {{95.0, 200.0}, std::nullopt, GeoHint::kNone},
      {{-55.9, 37.5}, std::nullopt, GeoHint::kNone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HintFor(c.point, c.reference), c.hint)
        << c.point.latitude << "," << c.point.longitude << " hint " << HintText(c.hint);
  }
}

TEST(HintTextTest, WordsStandAsUsersReadThem) {
  EXPECT_EQ(HintText(GeoHint::kNone), "");
  EXPECT_EQ(HintText(GeoHint::kMissingMinusOnLatitude), "a missing minus sign on the latitude?");
  EXPECT_EQ(HintText(GeoHint::kMinusTooManyOnLatitude), "a minus sign too many on the latitude?");
  EXPECT_EQ(HintText(GeoHint::kMissingMinusOnLongitude), "a missing minus sign on the longitude?");
  EXPECT_EQ(HintText(GeoHint::kMinusTooManyOnLongitude), "a minus sign too many on the longitude?");
  EXPECT_EQ(HintText(GeoHint::kSwapped), "latitude and longitude swapped?");
}

TEST(GeoWarningTest, NamesTheValueOrTheDistance) {
  const struct {
    const char* latitude;
    const char* longitude;
    std::optional<GeoPoint> reference;
    const char* warning;
  } cases[] = {
      {"55972778", "037414722", kSheremetyevo, ""},
      {"56500000", "038000000", kSheremetyevo, ""},
      {"55972778", "-037414722", kSheremetyevo,
       "point lies 2387 NM from the file's reference position 55.972778 37.414722, more than "
       "300 NM; a minus sign too many on the longitude?"},
      // 300.2 NM: shown rounded up, never as the limit itself.
      {"05000000", "000000000", GeoPoint{0, 0},
       "point lies 301 NM from the file's reference position 0.000000 0.000000, more than "
       "300 NM"},
      {"95000000", "037414722", kSheremetyevo, "latitude 95.000000 is outside -90..90"},
      {"037414722", "-180000001", std::nullopt, "longitude -180.000001 is outside -180..180"},
      {"-900000001", "1800000000", std::nullopt,
       "latitude -900.000001 is outside -90..90 and longitude 1800.000000 is outside -180..180"},
      {"120000000", "45000000", std::nullopt,
       "latitude 120.000000 is outside -90..90; latitude and longitude swapped?"},
      {"10000000", "10000000", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    const GeoPoint position{*CoordinateDegrees(c.latitude), *CoordinateDegrees(c.longitude)};
    EXPECT_EQ(GeoWarning(c.latitude, c.longitude, position, c.reference), c.warning)
        << c.latitude << " " << c.longitude;
  }
}

}  // namespace
}  // namespace sidstar
