// Positions as ARINC 424 records hold them, "N40382374" and "W073464329"
// (hemisphere, degrees, minutes, seconds, hundredths of a second), made into
// the millionths of a degree that a source line holds. Whole numbers only:
// no floating point between the record and the line.
#ifndef SIDSTAR_IMPORT_ARINC424_COORDINATES_H_
#define SIDSTAR_IMPORT_ARINC424_COORDINATES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sidstar {

struct Arinc424Position {
  int32_t latitude = 0;   // millionths of a degree, negative south
  int32_t longitude = 0;  // millionths of a degree, negative west
};

// The position of the 9 latitude and 10 longitude characters of a record
// (columns 33-41 and 42-51 of a fix record), or nothing when it is not
// valid: a hemisphere other than N or S (E or W), a character that is no
// digit, minutes or seconds of 60 or more, more than 90 degrees of latitude
// or 180 of longitude. Millionths are (D x 360000 + M x 6000 + S x 100 + H)
// x 25 / 9 rounded to the nearest whole number (no half can occur).
std::optional<Arinc424Position> Arinc424PositionOf(std::string_view latitude,
                                                   std::string_view longitude);

// The latitude field of a source line: at least 8 digits, zeros in front, a
// '-' in front of a negative value ("40638206", "-00012345"), as the import
// of procedure XML writes it.
std::string LatitudeField(int32_t millionths);

// The longitude field likewise, at least 9 digits ("-073778925").
std::string LongitudeField(int32_t millionths);

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_ARINC424_COORDINATES_H_
