/*
 * Checks the coordinate arithmetic from field text to the median of a long stream, mostly through
 * tables of inputs and expected results. The cases gather where plain arithmetic goes wrong: the
 * antimeridian, the poles, antipodes, and fields one digit too short. The position tests lean on
 * DistanceNm to judge medians, so a fault in it can show up there too.
 */
#include "geo/geo.h"

#include <gtest/gtest.h>

#include <vector>

namespace sidstar {
namespace {

// One degree of arc is 3440.065 * pi / 180, about 60.04; a changed radius needs a new value here.
constexpr double kNmPerDegree = 60.04;  // along a great circle, for kEarthRadiusNm

TEST(CoordinateDegreesTest, ReadsOnlyAnOptionalMinusAndSevenOrMoreDigits) {
  const struct {
    const char* field;
    std::optional<double> degrees;
  } cases[] = {
      {"55972778", 55.972778},    {"037414722", 37.414722},   {"-0123456", -0.123456},
      {"0000000", 0.0},           {"-180000000", -180.0},     {"1234567890123", 1234567.890123},
      {"123456", std::nullopt},   {"-123456", std::nullopt},  {"", std::nullopt},
      {"-", std::nullopt},        {"+5597277", std::nullopt}, {"55.97277", std::nullopt},
      {" 5597277", std::nullopt}, {"5597277 ", std::nullopt}, {"--5597277", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<double> degrees = CoordinateDegrees(c.field);
    // Stops the test on a mismatch, so both optionals hold a value when they are dereferenced
    // below.
    ASSERT_EQ(degrees.has_value(), c.degrees.has_value()) << c.field;
    if (degrees) {
      EXPECT_DOUBLE_EQ(*degrees, *c.degrees) << c.field;
    }
  }
}

// The minus sign stays even on zero, and one whole digit is kept: "00000000123" splits into
// "00000" and "000123" and gives "0.000123".
TEST(DegreesTextTest, KeepsEveryDigitAndDropsLeadingZeros) {
  const struct {
    const char* field;
    const char* text;
  } cases[] = {
      {"55972778", "55.972778"},   {"037414722", "37.414722"}, {"-037414722", "-37.414722"},
      {"0000005", "0.000005"},     {"-0000000", "-0.000000"},  {"1800000000", "1800.000000"},
      {"00000000123", "0.000123"},
  };
  for (const auto& c : cases) EXPECT_EQ(DegreesText(c.field), c.text) << c.field;
}

TEST(DistanceNmTest, GreatCircleAcrossTheAntimeridianAndThePole) {
  const struct {
    GeoPoint a;
    GeoPoint b;
    double nm;
  } cases[] = {
      {{0, 0}, {0, 0}, 0},
      {{50, 8}, {51, 8}, kNmPerDegree},
      {{0, 179.5}, {0, -179.5}, kNmPerDegree},  // one degree, not 359
      {{-16.5, 179.9}, {-16.5, -179.9}, 0.2 * kNmPerDegree * 0.9588},
      {{80, 0}, {80, 180}, 20 * kNmPerDegree},  // over the pole
      {{89, -90}, {89, 90}, 2 * kNmPerDegree},
      {{90, 0}, {90, 123}, 0},                 // the pole is one point
      {{0, 0}, {0, 180}, 180 * kNmPerDegree},  // antipodes
      {{55.972778, 37.414722}, {-55.972778, 37.414722}, 2 * 55.972778 * kNmPerDegree},
  };
  for (const auto& c : cases) {
    // The tolerance grows with the distance because the expected values are rounded: 0.05 NM for
    // identical points, about 1.13 NM for antipodes.
    EXPECT_NEAR(DistanceNm(c.a, c.b), c.nm, 0.05 + c.nm * 1e-4)
        << c.a.latitude << "," << c.a.longitude << " to " << c.b.latitude << "," << c.b.longitude;
    EXPECT_NEAR(DistanceNm(c.b, c.a), DistanceNm(c.a, c.b), 1e-9);
  }
}

TEST(MedianPositionTest, StaysWithTheClusterAtTheAntimeridianAndHighLatitudes) {
  const struct {
    const char* what;
    std::vector<GeoPoint> points;
    GeoPoint centre;
  } cases[] = {
      {"odd count", {{1, 10}, {3, 30}, {2, 20}}, {2, 20}},
      {"even count averages the middle two", {{1, 10}, {2, 20}, {3, 30}, {4, 40}}, {2.5, 25}},
      {"straddling the antimeridian",
       {{-17.7, 179.8}, {-17.8, -179.9}, {-17.6, 179.9}, {-17.9, -179.7}, {-17.75, 179.95}},
       {-17.75, 179.95}},
      {"just east of it", {{52, -179.9}, {52, -179.5}, {52, 179.95}}, {52, -179.9}},
      {"at 80 degrees around the antimeridian",
       {{80.5, 170}, {79.5, -175}, {80, 178}, {81, -170}, {79, 175}},
       {80, 178}},
      {"a minority of sign slips",
       {{55.9, 37.4}, {55.95, 37.5}, {-55.9, 37.4}, {56.0, 37.45}, {55.9, -37.4}},
       {55.9, 37.4}},
      {"points all round the prime meridian", {{0, -1}, {0, 1}, {0, 0.5}}, {0, 0.5}},
  };
  for (const auto& c : cases) {
    const GeoPoint median = MedianPosition(c.points);
    EXPECT_LT(DistanceNm(median, c.centre), 0.01)
        << c.what << ": " << median.latitude << "," << median.longitude;
    // DistanceNm cannot tell longitude 180.1 from -179.9, so the range is checked apart. The "just
    // east of it" case unwraps to 179.95, 180.1, 180.5, and its median must come back as -179.9.
    EXPECT_TRUE(InRange(median)) << c.what;
  }
}

TEST(PositionSampleTest, SpreadsOverTheWholeStreamWithinItsBound) {
  PositionSample sample;
  EXPECT_FALSE(sample.Median().has_value());
  // A sample of only the first points would be three quarters west.
  for (int i = 0; i < 3000; ++i) sample.Add({10, -20});
  // The sample fills at 4096 and again at 8192 points, so the stride ends at 4. It then holds 3000
  // points, 750 west and 2250 east, the same proportion as the stream.
  for (int i = 0; i < 9000; ++i) sample.Add({10, 20});
  EXPECT_EQ(sample.Added(), 12000u);
  ASSERT_TRUE(sample.Median().has_value());
  EXPECT_DOUBLE_EQ(sample.Median()->longitude, 20);

  PositionSample alternating;
  // The stride ends at 32, which is no multiple of 3, so the sample still meets the latitudes 0,
  // 2, 1 in turn: 1042 of each, with median 1. A stride divisible by 3 would see just one
  // latitude.
  for (int i = 0; i < 100001; ++i) alternating.Add({static_cast<double>(i % 3), 0});
  EXPECT_DOUBLE_EQ(alternating.Median()->latitude, 1);
}

}  // namespace
}  // namespace sidstar
