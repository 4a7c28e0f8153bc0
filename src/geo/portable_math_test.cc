#include "geo/portable_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace sidstar {
namespace {

// A fixed stream of numbers, the same on every system.
class SplitMix64 {
 public:
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // Uniform in low..high.
  double Between(double low, double high) {
    return low + (high - low) * static_cast<double>(Next() >> 11) * 0x1p-53;
  }

 private:
  uint64_t state_ = 37;
};

// How many doubles lie between a and b.
uint64_t UlpsApart(double a, double b) {
  const auto ordered = [](double x) {
    const auto bits = std::bit_cast<int64_t>(x);
    return bits < 0 ? std::numeric_limits<int64_t>::min() - bits : bits;
  };
  const int64_t da = ordered(a);
  const int64_t db = ordered(b);
  return da > db ? static_cast<uint64_t>(da) - static_cast<uint64_t>(db)
                 : static_cast<uint64_t>(db) - static_cast<uint64_t>(da);
}

// Within this many units in the last place of the system's library, itself
// within about one of the exact result.
constexpr uint64_t kUlps = 3;

TEST(PortableMathTest, SineAndCosineFollowTheLibraryOverWideRanges) {
  SplitMix64 random;
  const double reaches[] = {1e-300, 1e-8, 0.8, 4, 400, kPortableTrigonometryReach};
  for (const double reach : reaches) {
    for (int i = 0; i < 20000; ++i) {
      const double x = random.Between(-reach, reach);
      ASSERT_LE(UlpsApart(PortableSine(x), std::sin(x)), kUlps) << x;
      ASSERT_LE(UlpsApart(PortableCosine(x), std::cos(x)), kUlps) << x;
    }
  }
}

TEST(PortableMathTest, SineAndCosineKeepTheirAccuracyNearMultiplesOfHalfPi) {
  for (int k = -16; k <= 16; ++k) {
    const double x = k * std::numbers::pi / 2;
    for (const double near : {std::nextafter(x, -10.0), x, std::nextafter(x, 10.0)}) {
      EXPECT_LE(UlpsApart(PortableSine(near), std::sin(near)), kUlps) << near;
      EXPECT_LE(UlpsApart(PortableCosine(near), std::cos(near)), kUlps) << near;
    }
  }
  EXPECT_EQ(std::bit_cast<uint64_t>(PortableSine(-0.0)), std::bit_cast<uint64_t>(-0.0));
  EXPECT_EQ(PortableCosine(0), 1);
  EXPECT_TRUE(std::isnan(PortableSine(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(PortableCosine(std::numeric_limits<double>::quiet_NaN())));
}

TEST(PortableMathTest, ArcTangent2FollowsTheLibraryInEveryQuadrant) {
  SplitMix64 random;
  for (int i = 0; i < 100000; ++i) {
    // Magnitudes from 1e-9 to 1e9, either sign, so the ratio spans 1e-18..1e18.
    const double y_magnitude = std::pow(10.0, random.Between(-9, 9));
    const double y = std::copysign(y_magnitude, random.Between(-1, 1));
    const double x_magnitude = std::pow(10.0, random.Between(-9, 9));
    const double x = std::copysign(x_magnitude, random.Between(-1, 1));
    ASSERT_LE(UlpsApart(PortableArcTangent2(y, x), std::atan2(y, x)), kUlps) << y << " " << x;
  }
  for (int i = 0; i <= 64; ++i) {  // every eighth, where the tables change over
    const double ratio = i / 32.0;
    ASSERT_LE(UlpsApart(PortableArcTangent2(ratio, 1), std::atan2(ratio, 1)), kUlps) << ratio;
  }
}

TEST(PortableMathTest, ArcTangent2TakesZerosAndInfinitiesAsTheLibraryDoes) {
  const double inf = std::numeric_limits<double>::infinity();
  const double cases[][2] = {{0.0, 0.0}, {-0.0, 0.0},  {0.0, -0.0}, {-0.0, -0.0}, {0.0, 1},
                             {-0.0, -1}, {1, 0.0},     {-1, -0.0},  {inf, 1},     {1, inf},
                             {1, -inf},  {-inf, -inf}, {inf, inf},  {-5, inf},    {inf, -inf}};
  for (const auto& c : cases) {
    const double expected = std::atan2(c[0], c[1]);
    const double got = PortableArcTangent2(c[0], c[1]);
    EXPECT_LE(UlpsApart(got, expected), 1u) << c[0] << " " << c[1];
    EXPECT_EQ(std::signbit(got), std::signbit(expected)) << c[0] << " " << c[1];
  }
  EXPECT_TRUE(std::isnan(PortableArcTangent2(std::numeric_limits<double>::quiet_NaN(), 1)));
}

TEST(PortableMathTest, ArcSineFollowsTheLibraryUpToTheEnds) {
  SplitMix64 random;
  for (int i = 0; i < 100000; ++i) {
    const double s = random.Between(-1, 1);
    ASSERT_LE(UlpsApart(PortableArcSine(s), std::asin(s)), kUlps) << s;
  }
  for (const double s : {-1.0, 1.0, 0.0, std::nextafter(1.0, 0.0), 1e-200}) {
    EXPECT_LE(UlpsApart(PortableArcSine(s), std::asin(s)), kUlps) << s;
  }
  EXPECT_TRUE(std::isnan(PortableArcSine(1.0000001)));
}

// The point of these functions: every build gives the same bits. A digest of
// the bits of many results, taken on x86-64, must come out on arm64, s390x
// and Windows alike (their unit suites run this too). A deliberate change of
// the functions changes it.
TEST(PortableMathTest, GiveTheSameBitsOnEverySystem) {
  SplitMix64 random;
  uint64_t digest = 0;
  const auto mix = [&](double value) {
    digest = (digest ^ std::bit_cast<uint64_t>(value)) * 0x100000001B3u;
  };
  for (int i = 0; i < 20000; ++i) {
    const double angle = random.Between(-7, 7);
    mix(PortableSine(angle));
    mix(PortableCosine(angle));
    const double y = random.Between(-2, 2);  // apart: arguments have no order
    mix(PortableArcTangent2(y, random.Between(-2, 2)));
    mix(PortableArcSine(random.Between(-1, 1)));
  }
  EXPECT_EQ(digest, 0x0dc8a7650c76e8e8u) << std::hex << digest;
}

}  // namespace
}  // namespace sidstar
