// Positions of ARINC 424 records to the millionths of a source line, in
// whole numbers, and what is no valid position.
#include "import/arinc424_coordinates.h"

#include <gtest/gtest.h>

#include <string>

namespace sidstar {
namespace {

// The expected value is one string for both coordinates, so a row checks the position and its
// spelling in a single comparison.
struct PositionCase {
  const char* latitude;
  const char* longitude;
  const char* fields;  // "latitude longitude", or "invalid"
};

// Runs a record's columns through parsing and then both field writers, the way they become a
// source line. One bad coordinate makes the whole result "invalid".
std::string FieldsOf(const char* latitude, const char* longitude) {
  const std::optional<Arinc424Position> position = Arinc424PositionOf(latitude, longitude);
  if (!position) return "invalid";
  return LatitudeField(position->latitude) + " " + LongitudeField(position->longitude);
}

TEST(Arinc424CoordinatesTest, MillionthsRoundedToTheNearestAndTheRangesOfAValidPosition) {
  // The first latitude: 40 x 360000 + 38 x 6000 + 23 x 100 + 74 is 14630374 hundredths; times 25,
  // plus 4, over 9 gives 40639928. The rows at 90 and 180 degrees pin the limits as inclusive,
  // since one hundredth more is refused.
  const PositionCase cases[] = {
      {"N40382374", "W073464329", "40639928 -073778692"},
      // 1 hundredth is 2.78 millionths, 3 hundredths 8.33: up and down.
      {"N00000001", "E000000003", "00000003 000000008"},
      {"S00000001", "W000000003", "-00000003 -000000008"},
      {"S00000000", "W000000000", "00000000 000000000"},
      {"N30494222", "W086404485", "30828394 -086679125"},
      {"N89595999", "E179595999", "89999997 179999997"},
      {"N90000000", "E180000000", "90000000 180000000"},
      {"S90000000", "W180000000", "-90000000 -180000000"},
      {"N90000001", "E000000000", "invalid"},
      {"N00000000", "E180000001", "invalid"},
      {"N40600000", "W073000000", "invalid"},  // 60 minutes
      {"N40006000", "W073000000", "invalid"},  // 60 seconds
      {"N40000000", "W073600000", "invalid"},
      {"N40000000", "W073006000", "invalid"},
      {"E40000000", "W073000000", "invalid"},
      {"N40000000", "N073000000", "invalid"},
      {"N4000000 ", "W073000000", "invalid"},
      {"N40 00000", "W073000000", "invalid"},
      {"N40000000", "W07300000-", "invalid"},
      {"         ", "          ", "invalid"},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the message names
  // the row's input.
  for (const PositionCase& c : cases) {
    EXPECT_EQ(FieldsOf(c.latitude, c.longitude), c.fields) << c.latitude << " " << c.longitude;
  }
}

// The digit count leaves out the sign, so -12345 takes nine characters as a latitude.
TEST(Arinc424CoordinatesTest, FieldsHaveZerosInFrontToEightAndNineDigits) {
  EXPECT_EQ(LatitudeField(0), "00000000");
  EXPECT_EQ(LatitudeField(-12345), "-00012345");
  EXPECT_EQ(LongitudeField(-73778925), "-073778925");
  EXPECT_EQ(LongitudeField(180000000), "180000000");
}

}  // namespace
}  // namespace sidstar
