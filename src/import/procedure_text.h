// The texts an import carries from the procedure XML into source lines:
// airport keys, runway lists, waypoint names, and what the source format
// cannot hold.
#ifndef SIDSTAR_IMPORT_PROCEDURE_TEXT_H_
#define SIDSTAR_IMPORT_PROCEDURE_TEXT_H_

#include <string>
#include <string_view>
#include <vector>

namespace sidstar {

// The runway a procedure serves that names none.
constexpr std::string_view kAllRunways = "ALL";

// Why `code` cannot name an airport's source files, in words ("is not four
// ASCII letters or digits", "is a device name on Windows, ..."), or empty
// when it can: four ASCII letters or digits that Windows does not take for
// a device (COM1, LPT0, in any letter case), on every system, so that a tree
// made anywhere reads everywhere.
std::string UnfitForAirportKey(std::string_view code);

// Whether `code` has the shape of an airport key: four ASCII letters or
// digits (a device name among them; UnfitForAirportKey says more).
bool IsAirportKey(std::string_view code);

// `text` without the spaces (only ' ') at either end.
std::string_view TrimSpaces(std::string_view text);

// The runways of a `Runways` attribute: split at commas, each trimmed of
// spaces, empty ones dropped; {"ALL"} when none is left.
std::vector<std::string> RunwaysOf(std::string_view runways);

// Whether a waypoint's name (trimmed) names a fix a source line can hold:
// not empty, and not one of the names in parentheses that the format gives
// legs ending at an altitude, a heading, vectors or an intercept.
bool IsFixName(std::string_view trimmed_name);

// What makes `text` unfit for a field of a source line, in words ("a '|'",
// "a '='", "a control character", "a byte above 127"), or empty when it
// fits: the line's separator would split it, the region file takes '[',
// ']' and '=' as its own, and the rest is no plain text.
std::string UnfitForField(std::string_view text);

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_PROCEDURE_TEXT_H_
