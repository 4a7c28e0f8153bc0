// The layout of procedure source lines, stated once for the readers of the
// conversion and the check and for the import, which writes them:
//
//   P|Id|runway|                        a procedure header
//   S|name|latitude|longitude|          a point of the current procedure
//
// each line ended by a carriage return and a line feed. How the conversion
// reads them (line kinds, field cutting) is in convert/line_format.h.
#ifndef SIDSTAR_TEXT_LINE_LAYOUT_H_
#define SIDSTAR_TEXT_LINE_LAYOUT_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sidstar {

// The bytes that shape the line sequence: a line ends at a carriage return,
// or a carriage return and the line feed right after it; the data ends at
// the first kEndOfData.
constexpr char kCarriageReturn = 13;
constexpr char kLineFeed = 10;
constexpr char kEndOfData = 26;
// The line end the import writes, which every reader takes as one break.
inline constexpr char kSourceLineEndBytes[] = {kCarriageReturn, kLineFeed};
constexpr std::string_view kSourceLineEnd(kSourceLineEndBytes, sizeof kSourceLineEndBytes);

// The first byte of a line says what it is, compared byte for byte (a
// lower-case p or s is neither); every other line carries nothing.
constexpr char kHeaderFirstByte = 'P';
constexpr char kPointFirstByte = 'S';

// Every field ends at the separator.
constexpr std::string_view kFieldSeparator = "|";
// The bytes before the fields: the line's first byte and one never looked
// at, which the import writes as the separator.
constexpr size_t kLineLead = 2;
// Fields are cut from at most 100 bytes after the lead, so only the first
// kLineWindow bytes of a line take part.
constexpr int32_t kFieldWindow = 100;
constexpr uint64_t kLineWindow = kLineLead + kFieldWindow;

// How many fields a header line (Id, runway) and a point line (name,
// latitude, longitude) carry, in that order.
constexpr size_t kHeaderFieldCount = 2;
constexpr size_t kPointFieldCount = 3;

// A coordinate field holds degrees times 1,000,000 in decimal digits, a
// kCoordinateMinus in front of a negative one: the decimal point goes this
// many bytes from its end.
constexpr size_t kCoordinateFractionDigits = 6;
constexpr char kCoordinateMinus = '-';
// The digits the import writes at least, zeros in front: 2 and 3 for the
// whole degrees of a latitude and of a longitude.
constexpr size_t kLatitudeDigits = 2 + kCoordinateFractionDigits;
constexpr size_t kLongitudeDigits = 3 + kCoordinateFractionDigits;

}  // namespace sidstar

#endif  // SIDSTAR_TEXT_LINE_LAYOUT_H_
