// What must hold for the ARINC 424 reader whatever bytes it reads; the fuzz
// target and the replay of its corpus in the unit suite share it.
#ifndef SIDSTAR_TESTING_ARINC424_PROPERTIES_H_
#define SIDSTAR_TESTING_ARINC424_PROPERTIES_H_

#include <string>
#include <string_view>

namespace sidstar {

// Reads `bytes` as an ARINC 424 file on the in-memory file system and
// returns the first property the outcome breaks, or empty: airports or
// problems, never both; a file whose pieces between line feeds (one
// carriage return before a line feed dropped, no empty last piece) are not
// all 132 printable ASCII characters is refused with exactly one problem,
// at the first such piece's line, and one whose pieces are counts each as a
// record; problems are "LINE: reason" in order of their lines; airport keys
// are four letters or digits, no device name, no two the same but for
// letter case; every source line is within the 102 bytes a run reads, a
// header line of three fields and a point line of four, with coordinates
// of 8 and 9 digits at least and within 90 and 180 degrees.
std::string Arinc424PropertyViolation(std::string_view bytes);

}  // namespace sidstar

#endif  // SIDSTAR_TESTING_ARINC424_PROPERTIES_H_
