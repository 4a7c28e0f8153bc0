// The review page of one airport: its map inline, its procedures grouped by
// name with a check box, a highlight and a "only" button each, a search for
// a fix or a procedure, and its findings linked to their points.
#ifndef SIDSTAR_REPORT_AIRPORT_PAGE_H_
#define SIDSTAR_REPORT_AIRPORT_PAGE_H_

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "map/airport_model.h"
#include "map/change_marks.h"
#include "map/escaping.h"
#include "map/map_layout.h"

namespace sidstar {

// What the index tells of an airport.
struct AirportSummary {
  std::string key;
  std::string page;    // the page's file name
  std::string link;    // the same spelled in UTF-8, as links name it
  uint64_t sids = 0;   // SID groups
  uint64_t stars = 0;  // STAR groups
  uint64_t procedures = 0;
  uint64_t points = 0;
  uint64_t findings = 0;  // warnings of the check
  uint64_t changes = 0;   // procedures changed, renumbered, removed or added
  uint64_t moved = 0;     // points moved
  bool failed = false;
};

// The page's file name for an airport key: the key in capitals, ".html".
std::string PageName(std::string_view key);

// A finding of the check, kept for its airport's page.
struct FindingNote {
  std::string path;
  uint64_t line;
  bool warning;  // else information
  std::string text;
  std::optional<GeoPoint> position;
};

// The same airport in an older cycle and the changes since.
struct AirportHistory {
  const MapAirport& old;
  const std::vector<ChangeNote>& changes;
};

// Writes the page of `model`, laid out as `layout`, with the check's
// `findings` of the airport (each linked to the point at its position) and
// `history` (or null) drawn grey underneath and listed, every name read by
// `read`, and a link back to the index, whose file name in UTF-8 is
// `index_link`; returns its summary.
AirportSummary WriteAirportPage(std::ostream& out, const MapAirport& model, const MapLayout& layout,
                                const std::vector<FindingNote>& findings,
                                const AirportHistory* history, const TextReading& read,
                                std::string_view index_link = "index.html");

}  // namespace sidstar

#endif  // SIDSTAR_REPORT_AIRPORT_PAGE_H_
