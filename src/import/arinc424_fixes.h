// Which ARINC 424 records define fixes and how a leg names one: enroute
// waypoints (EA), terminal waypoints (PC), VHF navaids (D), NDBs (DB),
// terminal NDBs (PN) and runways (PG), each under the key that a leg's
// columns 30-38 (and its airport, for a terminal fix) give. The records are
// kept compactly as they come, and entered into the table of the fixes the
// legs name once the legs are known: the table stays small, so entering
// costs no trip to main memory, where indexing every fix record would.
#ifndef SIDSTAR_IMPORT_ARINC424_FIXES_H_
#define SIDSTAR_IMPORT_ARINC424_FIXES_H_

#include <array>
#include <deque>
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

// The fix records of a file, in file order: each one's key, the columns of
// its position and whether it is primary, 33 bytes a record. Positions are
// worked out only for the records entered, few of all.
class FixRecords {
 public:
  // Keeps the standard record `record` when it is a fix record of a kind
  // that is read, primary (continuation number, column 22, 0 or 1) or a
  // runway record of any continuation.
  void Take(std::string_view record);

  // Enters into `table` what the records say of the keys it holds: the
  // first primary record of a key gives its position, valid or not, later
  // ones change nothing; every runway record, primary or not, marks its key
  // as a runway of its airport. Keys the table lacks are passed over.
  void EnterInto(FixTable& table) const;

 private:
  struct Kept {
    FixKey key;
    std::array<char, 19> position;  // latitude and longitude as the record holds them
    bool primary : 1;
    bool runway : 1;
  };
  std::deque<Kept> kept_;  // grows in blocks, never moved as a whole
};

// The key of the runway record of `airport` for the runway `runway` ("04L").
FixKey RunwayKey(std::string_view airport, std::string_view runway);

// The fix of `entry` in words, as a leg named it: "SKORR (ICAO code K6,
// section PC: a terminal waypoint of KJFK)".
std::string FixInWords(const FixEntry& entry);

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_ARINC424_FIXES_H_
