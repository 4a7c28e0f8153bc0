/*
 * Pins the exact wording of the hint for each GeoHint value, so a reworded text in HintText must
 * be changed here as well.
 */
#include "geo/plausibility.h"

#include <gtest/gtest.h>

namespace sidstar {
namespace {

TEST(HintTextTest, WordsStandAsUsersReadThem) {
  // No hint means empty text, not a placeholder word.
  EXPECT_EQ(HintText(GeoHint::kNone), "");
  EXPECT_EQ(HintText(GeoHint::kMissingMinusOnLatitude), "a missing minus sign on the latitude?");
  EXPECT_EQ(HintText(GeoHint::kMinusTooManyOnLatitude), "a minus sign too many on the latitude?");
  EXPECT_EQ(HintText(GeoHint::kMissingMinusOnLongitude), "a missing minus sign on the longitude?");
  EXPECT_EQ(HintText(GeoHint::kMinusTooManyOnLongitude), "a minus sign too many on the longitude?");
  EXPECT_EQ(HintText(GeoHint::kSwapped), "latitude and longitude swapped?");
}

}  // namespace
}  // namespace sidstar
