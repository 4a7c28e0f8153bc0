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

// The exact results, rounded, of arguments across the ranges and near the
// points where the functions change over (to 200 bits, by mpmath).
TEST(PortableMathTest, StayWithinTwoUnitsInTheLastPlaceOfTheExactResults) {
  const struct {
    double x, sine, cosine;
  } trigonometry[] = {
      {1e-300, 0x1.56e1fc2f8f359p-997, 0x1.0000000000000p+0},
      {-3e-09, -0x1.9c511dc3a41dfp-29, 0x1.0000000000000p+0},
      {0.1, 0x1.98eaecb8bcb2cp-4, 0x1.fd712f9a817c1p-1},
      {-0.5, -0x1.eaee8744b05f0p-2, 0x1.c1528065b7d50p-1},
      {0.7853981633974483, 0x1.6a09e667f3bccp-1, 0x1.6a09e667f3bcdp-1},
      {1.0, 0x1.aed548f090ceep-1, 0x1.14a280fb5068cp-1},
      {1.5707963267948966, 0x1.0000000000000p+0, 0x1.1a62633145c07p-54},
      {2.0, 0x1.d18f6ead1b446p-1, -0x1.aa22657537205p-2},
      {-3.141592653589793, -0x1.1a62633145c07p-53, -0x1.0000000000000p+0},
      {3.5, -0x1.6733b7eba621fp-2, -0x1.df77403c11a5fp-1},
      {6.283185307179586, -0x1.1a62633145c07p-52, 0x1.0000000000000p+0},
      {-10.0, 0x1.1689ef5f34f52p-1, -0x1.ad9ac890c6b1fp-1},
      {100.0, -0x1.03425b78c4db8p-1, 0x1.b981dbf665fdfp-1},
      {-400.25, 0x1.e8aa9edb8043fp-1, -0x1.319ba6fef2858p-2},
      {12345.678, -0x1.687d5890974a5p-1, 0x1.6b94c3bbe24b8p-1},
      {-654321.5, 0x1.c36d397f96895p-8, -0x1.fffce3f38df71p-1},
      {999999.0, -0x1.f4677c48458b4p-1, 0x1.b165cde80ddd4p-3},
  };
  for (const auto& c : trigonometry) {
    EXPECT_LE(UlpsApart(PortableSine(c.x), c.sine), 2u) << c.x;
    EXPECT_LE(UlpsApart(PortableCosine(c.x), c.cosine), 2u) << c.x;
  }
  const struct {
    double y, x, angle;
  } arc_tangents[] = {
      {1e-300, 1.0, 0x1.56e1fc2f8f359p-997},
      {0.3, 1.0, 0x1.2a73a661eaf06p-2},
      {1.0, 0.3, 0x1.4782cbabc8157p+0},
      {1.0, 1.0, 0x1.921fb54442d18p-1},
      {-2.5, 0.7, -0x1.4c3bcf48faef4p+0},
      {0.7, -2.5, 0x1.6f2dc2469ee06p+1},
      {-1e-05, -3.0, -0x1.921f994dfb705p+1},
      {3.0, -1e-05, 0x1.921fed30d193ep+0},
      {1000000000.0, 1e-09, 0x1.921fb54442d18p+0},
      {0.0625, 1.0, 0x1.ff55bb72cfdeap-5},
      {0.9375, 1.0, 0x1.819d0b7158a4dp-1},
  };
  for (const auto& c : arc_tangents) {
    EXPECT_LE(UlpsApart(PortableArcTangent2(c.y, c.x), c.angle), 2u) << c.y << " " << c.x;
  }
  const struct {
    double s, angle;
  } arc_sines[] = {
      {1e-12, 0x1.19799812dea11p-40},   {0.01, 0x1.47af7a68f8eefp-7},  {0.25, 0x1.02be9ce0b87cdp-2},
      {0.5, 0x1.0c152382d7366p-1},      {-0.7, -0x1.8d00e692afd95p-1}, {0.9, 0x1.1ea93705fa172p+0},
      {0.999999, 0x1.91c306b2c13adp+0}, {-1.0, -0x1.921fb54442d18p+0}, {1.0, 0x1.921fb54442d18p+0},
  };
  for (const auto& c : arc_sines) {
    EXPECT_LE(UlpsApart(PortableArcSine(c.s), c.angle), 2u) << c.s;
  }
}

// glibc's functions are within an ulp of the exact results over any range;
// MinGW's sine and cosine (the x87 instructions) are not, far from zero.
#ifdef __GLIBC__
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
#endif

TEST(PortableMathTest, SineAndCosineKeepTheirAccuracyNearMultiplesOfHalfPi) {
#ifdef __GLIBC__  // as above
  for (int k = -16; k <= 16; ++k) {
    const double x = k * std::numbers::pi / 2;
    for (const double near : {std::nextafter(x, -10.0), x, std::nextafter(x, 10.0)}) {
      EXPECT_LE(UlpsApart(PortableSine(near), std::sin(near)), kUlps) << near;
      EXPECT_LE(UlpsApart(PortableCosine(near), std::cos(near)), kUlps) << near;
    }
  }
#endif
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
