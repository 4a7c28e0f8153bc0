// What must hold for the conversion of any source file whatever its bytes; the
// fuzz target and the replay of its corpus in the unit suite share it.
#ifndef SIDSTAR_TESTING_CONVERSION_PROPERTIES_H_
#define SIDSTAR_TESTING_CONVERSION_PROPERTIES_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace sidstar {

// Inputs up to this size are also compared with the plain model.
constexpr size_t kModelledSourceLimit = 64 * 1024;

// Converts `source` as a SID and then as a STAR source file of airport ABCD
// into one region file on the in-memory file system, and returns the first
// property the result breaks, or empty: the conversion succeeds and closes
// every handle; every line ends with 13 10 and holds no other 13; the file
// follows the region file grammar (so each count line equals its sections);
// and, for sources up to kModelledSourceLimit bytes, the file equals the
// model's two kind blocks.
std::string ConversionPropertyViolation(std::string_view source);

}  // namespace sidstar

#endif  // SIDSTAR_TESTING_CONVERSION_PROPERTIES_H_
