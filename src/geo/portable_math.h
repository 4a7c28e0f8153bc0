// Sine, cosine and the inverse functions the geography needs, computed by
// this program's own code from additions, multiplications, divisions and
// square roots alone. Those are rounded as IEEE 754 prescribes on every
// system (the build keeps the compiler from fusing them), so each function
// gives the same bits on x86-64, arm64, s390x and Windows, where the system's
// math libraries differ in the last bit now and then, and the layout of a map
// decides on the last bits.
//
// Each is within a few units in the last place of the exact result for the
// arguments stated; NaN gives NaN.
#ifndef SIDSTAR_GEO_PORTABLE_MATH_H_
#define SIDSTAR_GEO_PORTABLE_MATH_H_

namespace sidstar {

// The largest |x| for which PortableSine and PortableCosine keep their
// accuracy; beyond it they stay the same on every system but lose digits,
// and infinities give NaN.
constexpr double kPortableTrigonometryReach = 1e6;

// sin(x) and cos(x) of x in radians.
double PortableSine(double x);
double PortableCosine(double x);

// atan2(y, x) in radians, in -pi..pi, with the signs, zeros and infinities of
// std::atan2.
double PortableArcTangent2(double y, double x);

// asin(s) in radians, in -pi/2..pi/2, for s in -1..1; NaN outside.
double PortableArcSine(double s);

}  // namespace sidstar

#endif  // SIDSTAR_GEO_PORTABLE_MATH_H_
