#include "import/arinc424_fixes.h"

#include "import/arinc424_records.h"
#include "import/procedure_text.h"

namespace sidstar {
namespace {

// A kind of fix record: how the record is told (columns 5, 6 and 13, 0 where
// column 13 does not count), what it names the fix by, and the section and
// subsection a leg gives for it.
struct FixKind {
  std::string_view section;
  char column5, column6, column13;
  size_t identifier_size;
  bool has_icao_code, has_airport, dme_position;
  std::string_view words;
};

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

// A navaid with only a DME holds its position in the DME's columns.
std::optional<Arinc424Position> PositionOfRecord(std::string_view record, const FixKind& kind) {
  if (kind.dme_position && TrimSpaces(Columns(record, 33, 51)).empty()) {
    return Arinc424PositionOf(Columns(record, 56, 64), Columns(record, 65, 74));
  }
  return Arinc424PositionOf(Columns(record, 33, 41), Columns(record, 42, 51));
}

}  // namespace

FixKey LegFixKey(std::string_view leg) {
  const std::string_view section = Columns(leg, 37, 38);
  const FixKind* kind = KindOfSection(section);
  const bool icao_code = kind == nullptr || kind->has_icao_code;
  const bool terminal = section[0] == 'P';
  return MakeFixKey(Columns(leg, 30, 34), icao_code ? Columns(leg, 35, 36) : "", section,
                    terminal ? Columns(leg, 7, 10) : "");
}

bool IsReadKind(const FixKey& key) { return KindOfSection(key.Section()) != nullptr; }

void TakeFixRecord(std::string_view record, FixTable& table) {
  const FixKind* kind = KindOfRecord(record);
  if (kind == nullptr) return;
  const bool primary = IsPrimary(Column(record, 22));
  const bool runway = kind->section == "PG";
  if (!primary && !runway) return;
  FixEntry& entry = table[table.Entry(MakeFixKey(Columns(record, 14, 13 + kind->identifier_size),
                                                 kind->has_icao_code ? Columns(record, 20, 21) : "",
                                                 kind->section,
                                                 kind->has_airport ? Columns(record, 7, 10) : ""))];
  entry.runway_record = entry.runway_record || runway;
  if (!primary || entry.defined) return;
  entry.defined = true;
  const std::optional<Arinc424Position> position = PositionOfRecord(record, *kind);
  entry.valid = position.has_value();
  if (position) entry.position = *position;
}

FixKey RunwayKey(std::string_view airport, std::string_view runway) {
  return MakeFixKey("RW" + std::string(runway), "", "PG", airport);
}

std::string FixInWords(const FixEntry& entry) {
  const FixKey& key = entry.key;
  const std::string_view icao_code(entry.named_icao_code.data(), 2);
  const std::string_view section = TrimSpaces(key.Section());
  std::string words = std::string(TrimSpaces(key.Identifier())) + " (";
  words += icao_code == "  " ? "no ICAO code" : "ICAO code " + std::string(icao_code);
  words += section.empty() ? ", no section" : ", section " + std::string(section);
  const FixKind* kind = KindOfSection(key.Section());
  if (kind != nullptr) words += ": " + std::string(kind->words);
  if (key.Section()[0] == 'P') {
    words += (kind != nullptr ? " of " : ", airport ") + std::string(TrimSpaces(key.Airport()));
  }
  return words + ")";
}

}  // namespace sidstar
