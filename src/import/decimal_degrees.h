// Degrees as the procedure XML writes them ("-94.89992500") turned into the
// millionths of a degree that the source format holds, worked out on the
// decimal digits themselves: binary floating point would round some halves
// the wrong way ("42.1234565" must give 42123457).
#ifndef SIDSTAR_IMPORT_DECIMAL_DEGREES_H_
#define SIDSTAR_IMPORT_DECIMAL_DEGREES_H_

#include <optional>
#include <string>
#include <string_view>

#include "text/line_layout.h"

namespace sidstar {

// A coordinate field as a source line holds it (text/line_layout.h).
struct Millionths {
  std::string field;  // "-086679144": sign, then at least `digits` digits
  bool zero = false;  // the decimal itself is 0 ("0", "-0.000"), not its rounding
};

// `text` (blanks around it ignored) as millionths rounded to the nearest
// integer, halves away from zero, written with zeros in front to at least
// `digits` digits (kLatitudeDigits, kLongitudeDigits) and a kCoordinateMinus
// in front of a negative value that does not round to 0. Any number of
// digits is exact. Nothing when `text` is no decimal number: an optional
// sign, digits with at most one '.', at least one digit, nothing else (no
// exponent).
std::optional<Millionths> ToMillionths(std::string_view text, size_t digits);

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_DECIMAL_DEGREES_H_
