#include "geo/portable_math.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace sidstar {
namespace {

// pi/2 in three parts: the first two of 33 significant bits, so that their
// products with a quadrant count below 2^20 are exact, the third the rest.
constexpr double kHalfPi1 = 1.5707963267341256;
constexpr double kHalfPi2 = 6.077100506303966e-11;
constexpr double kHalfPi3 = 2.0222662487959506e-21;
constexpr double kTwoOverPi = 0.6366197723675814;
constexpr double kQuarterPi = 0.7853981633974483;

// pi/2 and pi as the nearest double and the remainder.
constexpr double kHalfPiHigh = 1.5707963267948966;
constexpr double kHalfPiLow = 6.123233995736766e-17;
constexpr double kPiHigh = 3.141592653589793;
constexpr double kPiLow = 1.2246467991473532e-16;

// x reduced into -pi/4..pi/4 by a whole number of quarter turns.
struct Reduced {
  double r;
  uint32_t quadrant;  // the quarter turns taken away, modulo 4
};

Reduced ReduceQuarterTurns(double x) {
  // Within an eighth turn already: kept as it is.
  if (std::abs(x) <= kQuarterPi) return Reduced{x, 0};
  const double turns = std::round(x * kTwoOverPi);
  // Below 2^20 quarter turns (all of kPortableTrigonometryReach) each product
  // is exact and each difference nearly so: x - turns * pi/2 keeps its
  // accuracy however close x lies to a multiple of pi/2.
  const double r = ((x - turns * kHalfPi1) - turns * kHalfPi2) - turns * kHalfPi3;
  // Past 2^52 every double is a whole number, too large for the cast.
  const double count_source = std::abs(turns) < 0x1p52 ? turns : std::fmod(turns, 4.0);
  const auto count = static_cast<int64_t>(count_source);
  return Reduced{r, static_cast<uint32_t>(count & 3)};
}

// The Taylor series of sin and cos up to the terms of degree 17 and 18: on
// -pi/4..pi/4 the next terms lie below 1e-19, far under the last bit.
double SineNearZero(double r) {
  const double r2 = r * r;
  const double tail =
      -1.0 / 6 +
      r2 *
          (0.008333333333333333 +
           r2 * (-0.0001984126984126984 +
                 r2 * (2.7557319223985893e-06 +
                       r2 * (-2.505210838544172e-08 +
                             r2 * (1.6059043836821613e-10 +
                                   r2 * (-7.647163731819816e-13 + r2 * 2.8114572543455206e-15))))));
  return r + r * r2 * tail;
}

double CosineNearZero(double r) {
  const double r2 = r * r;
  const double tail =
      0.041666666666666664 +
      r2 * (-0.001388888888888889 +
            r2 * (2.48015873015873e-05 +
                  r2 * (-2.755731922398589e-07 +
                        r2 * (2.08767569878681e-09 + r2 * (-1.1470745597729725e-11 +
                                                           r2 * (4.779477332387385e-14 +
                                                                 r2 * -1.5619206968586225e-16))))));
  return 1 + r2 * (-0.5 + r2 * tail);
}

// atan(k / 8) for k = 0..8, as the nearest double and the remainder.
constexpr double kAtanHigh[] = {0.0,
                                0.12435499454676144,
                                0.24497866312686414,
                                0.35877067027057225,
                                0.4636476090008061,
                                0.5585993153435624,
                                0.6435011087932844,
                                0.7188299996216245,
                                0.7853981633974483};
constexpr double kAtanLow[] = {0.0,
                               -3.1253241424539383e-18,
                               1.0698755618734451e-17,
                               -2.4623815582638635e-17,
                               2.2698777452961687e-17,
                               -5.4556305485916264e-18,
                               1.5834785051444286e-17,
                               -2.1478388444456983e-17,
                               3.061616997868383e-17};

// atan(x) for x in 0..1: atan(c) of the nearest eighth c plus atan of the
// rest, t = (x - c) / (1 + x c) within -1/16..1/16, whose series to degree
// 15 leaves less than 1e-20 of t.
double ArcTangentOfUnit(double x) {
  const auto k = static_cast<int>(x * 8 + 0.5);
  const double c = k / 8.0;
  const double t = (x - c) / (1 + x * c);
  const double t2 = t * t;
  const double tail =
      -1.0 / 3 +
      t2 * (1.0 / 5 + t2 * (-1.0 / 7 + t2 * (1.0 / 9 + t2 * (-1.0 / 11 +
                                                             t2 * (1.0 / 13 + t2 * (-1.0 / 15))))));
  return kAtanHigh[k] + (kAtanLow[k] + (t + t * t2 * tail));
}

}  // namespace

double PortableSine(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  if (x == 0) return x;  // -0 too, which the series would turn into +0
  const Reduced reduced = ReduceQuarterTurns(x);
  switch (reduced.quadrant) {
    case 0:
      return SineNearZero(reduced.r);
    case 1:
      return CosineNearZero(reduced.r);
    case 2:
      return -SineNearZero(reduced.r);
    default:
      return -CosineNearZero(reduced.r);
  }
}

double PortableCosine(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  const Reduced reduced = ReduceQuarterTurns(x);
  switch (reduced.quadrant) {
    case 0:
      return CosineNearZero(reduced.r);
    case 1:
      return -SineNearZero(reduced.r);
    case 2:
      return -CosineNearZero(reduced.r);
    default:
      return SineNearZero(reduced.r);
  }
}

double PortableArcTangent2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const double ay = std::abs(y);
  const double ax = std::abs(x);
  double angle;  // in 0..pi/2, from the positive x axis
  if (std::isinf(ax) && std::isinf(ay)) {
    angle = kHalfPiHigh / 2;
  } else if (ay <= ax) {
    angle = ay == 0 ? 0 : ArcTangentOfUnit(ay / ax);
  } else {
    angle = kHalfPiHigh - (ArcTangentOfUnit(ax / ay) - kHalfPiLow);
  }
  if (std::signbit(x)) angle = (kPiHigh - angle) + kPiLow;
  return std::copysign(angle, y);
}

double PortableArcSine(double s) {
  if (!(std::abs(s) <= 1)) return std::numeric_limits<double>::quiet_NaN();
  return PortableArcTangent2(s, std::sqrt((1 - s) * (1 + s)));
}

}  // namespace sidstar
