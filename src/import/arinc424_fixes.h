// Which ARINC 424 records define fixes and how a leg names one: enroute
// waypoints (EA), terminal waypoints (PC), VHF navaids (D), NDBs (DB),
// terminal NDBs (PN) and runways (PG), each under the key that a leg's
// columns 30-38 (and its airport, for a terminal fix) give.
#ifndef SIDSTAR_IMPORT_ARINC424_FIXES_H_
#define SIDSTAR_IMPORT_ARINC424_FIXES_H_

#include <string>
#include <string_view>

#include "import/arinc424_fix_table.h"

namespace sidstar {

// The key of the fix that the leg record `leg` names: identifier 30-34,
// ICAO code 35-36 (blank for PN and PG, which the airport and identifier
// name alone), section and subsection 37-38, and the leg's airport 7-10 for
// a terminal fix (section P).
FixKey LegFixKey(std::string_view leg);

// Whether `key` is of a kind whose position is read: EA, PC, D, DB, PN, PG.
bool IsReadKind(const FixKey& key);

// When the standard record `record` defines a fix, enters it in `table`:
// the first primary record (continuation number, column 22, 0 or 1) of a
// key gives its position, valid or not; later ones change nothing. Every
// runway record, primary or not, marks its key as a runway of its airport.
void TakeFixRecord(std::string_view record, FixTable& table);

// The key of the runway record of `airport` for the runway `runway` ("04L").
FixKey RunwayKey(std::string_view airport, std::string_view runway);

// The fix of `entry` in words, as a leg named it: "SKORR (ICAO code K6,
// section PC: a terminal waypoint of KJFK)".
std::string FixInWords(const FixEntry& entry);

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_ARINC424_FIXES_H_
