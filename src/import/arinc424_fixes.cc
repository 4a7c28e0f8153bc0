/*
 * Turns fix records and the fix columns of legs into the same blank-padded key, so that a leg
 * finds the record that defines its fix. One table of kinds drives both sides: it tells which
 * records count and which parts go into a key. Records are first kept in file order, then entered
 * into a table that must already hold the fixes the legs name, because entering only finds entries
 * and makes none.
 */
#include "import/arinc424_fixes.h"

#include <algorithm>

#include "import/arinc424_records.h"
#include "import/procedure_text.h"

namespace sidstar {
namespace {

// A kind of fix record: how the record is told (columns 5, 6 and 13, 0 where
// column 13 does not count), what it names the fix by, and the section and
// subsection a leg gives for it.
struct FixKind {
  // Also part of the key, so it must be spelled as a leg spells it, with a blank for a missing
  // subsection ("D ").
  std::string_view section;
  char column5, column6, column13;
  size_t identifier_size;
  bool has_icao_code, has_airport, dme_position;
  std::string_view words;
};

// No record fits two rows. For "PC" and "PG" column 6 is blank and the subsection letter stands in
// column 13, while legs give both letters together.
constexpr FixKind kFixKinds[] = {
    {"EA", 'E', 'A', 0, 5, true, false, false, "an enroute waypoint"},
    {"PC", 'P', ' ', 'C', 5, true, true, false, "a terminal waypoint"},
    {"D ", 'D', ' ', 0, 4, true, false, true, "a VHF navaid"},
    {"DB", 'D', 'B', 0, 4, true, false, false, "an NDB"},
    {"PN", 'P', 'N', 0, 4, false, true, false, "a terminal NDB"},
    {"PG", 'P', ' ', 'G', 5, false, true, false, "a runway"},
};

const FixKind* KindOfSection(std::string_view section) {
  for (const FixKind& kind : kFixKinds) {
    if (kind.section == section) return &kind;
  }
  return nullptr;
}

const FixKind* KindOfRecord(std::string_view record) {
  for (const FixKind& kind : kFixKinds) {
    if (Column(record, 5) == kind.column5 && Column(record, 6) == kind.column6 &&
        (kind.column13 == 0 || Column(record, 13) == kind.column13)) {
      return &kind;
    }
  }
  return nullptr;
}

bool IsPrimary(char continuation) { return continuation == '0' || continuation == '1'; }

// The latitude and longitude columns of the record: 33-51, or 56-74 for a
// navaid with only a DME, which holds its position in the DME's columns.
std::string_view PositionColumns(std::string_view record, const FixKind& kind) {
  // Only an entirely blank 33-51 moves on to the DME's columns; a partly filled one is taken as it
  // is and fails as a position.
  if (kind.dme_position && TrimSpaces(Columns(record, 33, 51)).empty()) {
    return Columns(record, 56, 74);
  }
  return Columns(record, 33, 51);
}

}  // namespace

// The leg must reach column 38, as the section's first character is read unchecked.
FixKey LegFixKey(std::string_view leg) {
  const std::string_view section = Columns(leg, 37, 38);
  const FixKind* kind = KindOfSection(section);
  // A section outside the table keeps its ICAO code, so that such fixes stay apart. A runway or
  // terminal NDB drops it, as their records' keys leave it blank too.
  const bool icao_code = kind == nullptr || kind->has_icao_code;
  const bool terminal = section[0] == 'P';
  return MakeFixKey(Columns(leg, 30, 34), icao_code ? Columns(leg, 35, 36) : "", section,
                    terminal ? Columns(leg, 7, 10) : "");
}

bool IsReadKind(const FixKey& key) { return KindOfSection(key.Section()) != nullptr; }

// Keeps the position as text; it is parsed only if a leg turns out to name the fix.
void FixRecords::Take(std::string_view record) {
  const FixKind* kind = KindOfRecord(record);
  if (kind == nullptr) return;
  const bool primary = IsPrimary(Column(record, 22));
  const bool runway = kind->section == "PG";
  // A runway's continuation record still shows that the runway has a record, though it defines no
  // position.
  if (!primary && !runway) return;
  Kept& kept = kept_.emplace_back();
  // An identifier size of 4 takes columns 14-17, and the key's padding fills the fifth character.
  kept.key = MakeFixKey(Columns(record, 14, 13 + kind->identifier_size),
                        kind->has_icao_code ? Columns(record, 20, 21) : "", kind->section,
                        kind->has_airport ? Columns(record, 7, 10) : "");
  const std::string_view position = PositionColumns(record, *kind);
  std::copy(position.begin(), position.end(), kept.position.begin());
  kept.primary = primary;
  kept.runway = runway;
}

void FixRecords::EnterInto(FixTable& table) const {
  for (const Kept& record : kept_) {
    FixEntry* entry = table.Find(record.key);
    if (entry == nullptr) continue;
    entry->runway_record = entry->runway_record || record.runway;
    // The first primary record settles the entry even when its position is invalid: a later valid
    // one does not replace it.
    if (!record.primary || entry->defined) continue;
    entry->defined = true;
    const std::string_view columns(record.position.data(), record.position.size());
    const std::optional<Arinc424Position> position =
        Arinc424PositionOf(columns.substr(0, 9), columns.substr(9));
    entry->valid = position.has_value();
    if (position) entry->position = *position;
  }
}

// Builds the key a runway record gets: "04L" becomes "RW04L", with a blank ICAO code. Anything
// past five characters would be cut off.
FixKey RunwayKey(std::string_view airport, std::string_view runway) {
  return MakeFixKey("RW" + std::string(runway), "", "PG", airport);
}

std::string FixInWords(const FixEntry& entry) {
  const FixKey& key = entry.key;
  // Taken from the entry, not the key, since the key of a runway or terminal NDB has a blank code.
  const std::string_view icao_code(entry.named_icao_code.data(), 2);
  const std::string_view section = TrimSpaces(key.Section());
  std::string words = std::string(TrimSpaces(key.Identifier())) + " (";
  words += icao_code == "  " ? "no ICAO code" : "ICAO code " + std::string(icao_code);
  words += section.empty() ? ", no section" : ", section " + std::string(section);
  const FixKind* kind = KindOfSection(key.Section());
  if (kind != nullptr) words += ": " + std::string(kind->words);
  if (key.Section()[0] == 'P') {
    // With a known kind this reads "section PG: a runway of KJFK"; without one, the airport
    // follows the section after a comma.
    words += (kind != nullptr ? " of " : ", airport ") + std::string(TrimSpaces(key.Airport()));
  }
  return words + ")";
}

}  // namespace sidstar
