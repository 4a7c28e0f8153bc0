/*
 * Gathers leg records into airports, procedures and routes. LegOf cuts a record into fields, and
 * Take finds or makes the leg's route, through ProcedureOf and AirportOf when the leg is not of
 * the same route as the last one. New elements go to the end of their vectors and are remembered
 * by index, because growth moves the elements but leaves the indexes right. Approaches are only
 * counted, by their distinct keys.
 */
#include "import/arinc424_procedures.h"

#include <algorithm>
#include <cstring>

#include "import/arinc424_records.h"
#include "import/procedure_text.h"

namespace sidstar {
namespace {

// Path terminators of legs that end at an altitude, an intercept, vectors or
// a distance, not at their fix.
constexpr std::string_view kNotAtTheFix = "CA VA FA VI CI VM VD CD VR";

bool EndsAtTheFix(std::string_view path_terminator) {
  // The pairs start three characters apart. The last starts at 24 of 26, so i + 1 stays in range.
  for (size_t i = 0; i < kNotAtTheFix.size(); i += 3) {
    if (kNotAtTheFix[i] == path_terminator[0] && kNotAtTheFix[i + 1] == path_terminator[1]) {
      return false;
    }
  }
  return true;
}

constexpr size_t kLegsOfARoute = 8;

// Inline where TrimSpaces is a call: every leg asks it of its fix.
bool AllSpaces(std::string_view columns) {
  return std::all_of(columns.begin(), columns.end(), [](char c) { return c == ' '; });
}

// Whether `kept` holds `columns`, which are as many.
template <size_t kSize>
bool Same(const std::array<char, kSize>& kept, std::string_view columns) {
  return std::memcmp(kept.data(), columns.data(), kSize) == 0;
}

template <size_t kSize>
void Keep(std::array<char, kSize>& kept, std::string_view columns) {
  std::memcpy(kept.data(), columns.data(), kSize);
}

bool Among(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

// The key of the airport and procedure of `leg`, "KJFK" "D" "DEEZZ5".
void ProcedureKey(const Arinc424Leg& leg, std::string& key) {
  // The airport fills four columns, so the letter stands at a fixed place and keeps a SID and a
  // STAR of one name apart.
  key.assign(leg.airport).push_back(leg.star ? 'E' : 'D');
  key.append(leg.procedure);
}

}  // namespace

// The leg's fields are views into `record` and last no longer than its characters.
std::optional<Arinc424Leg> LegOf(std::string_view record) {
  const char subsection = Column(record, 13);
  if (Column(record, 5) != 'P' || Column(record, 6) != ' ') return std::nullopt;
  if ((subsection != 'D' && subsection != 'E') || !Among(Column(record, 39), "01")) {
    return std::nullopt;
  }
  Arinc424Leg leg;
  leg.airport = Columns(record, 7, 10);
  leg.star = subsection == 'E';
  leg.procedure = TrimSpaces(Columns(record, 14, 19));
  leg.route_type = Column(record, 20);
  leg.transition = TrimSpaces(Columns(record, 21, 25));
  // Both conditions count: a leg with a fix and TF gives a point, while the same fix with FA,
  // which ends at an altitude, gives none.
  leg.gives_point = !AllSpaces(Columns(record, 30, 34)) && EndsAtTheFix(Columns(record, 48, 49));
  leg.route_columns = Columns(record, 7, 25);
  return leg;
}

bool IsApproachRecord(std::string_view record) {
  return Column(record, 5) == 'P' && Column(record, 6) == ' ' && Column(record, 13) == 'F';
}

std::optional<RouteClass> ClassOfRoute(bool star, char route_type) {
  if (Among(route_type, "258M")) return RouteClass::kCommon;
  // One type can mean opposite ends of a procedure: 1 is a runway transition in a SID but an
  // enroute one in a STAR.
  if (Among(route_type, star ? "369S" : "14FT")) return RouteClass::kRunwayTransition;
  if (Among(route_type, star ? "147F" : "36SV")) return RouteClass::kEnroute;
  return std::nullopt;
}

Arinc424Route* Arinc424Procedures::Take(const Arinc424Leg& leg, uint64_t line) {
  if (!IsAirportKey(leg.airport)) {
    // Comparing with the last key spares the set a lookup while one airport's legs follow one
    // another. The set catches a key that returns later, so each is listed once.
    const bool again = !left_out_.empty() && left_out_.back() == leg.airport;
    if (!again && left_out_keys_.emplace(leg.airport).second) left_out_.emplace_back(leg.airport);
    return nullptr;
  }
  // Only an imported route is remembered, so equal columns mean that the airport and the route
  // type have passed already.
  if (last_route_ && Same(last_route_columns_, leg.route_columns)) return &At(*last_route_);
  const std::optional<RouteClass> route_class = ClassOfRoute(leg.star, leg.route_type);
  if (!route_class) {
    ProcedureKey(leg, key_);
    // The zero byte ends the name, whose length varies. Without it, name AB, type 7, transition X
    // and name AB7, type X, no transition would both end in AB7X.
    key_.append(1, '\0').append(1, leg.route_type).append(leg.transition);
    // Counts a route at its first leg only.
    if (ignored_.insert(key_).second) ++ignored_routes_[leg.route_type];
    return nullptr;
  }
  // Its route number is 0 for now; for a new route the true one is set below, in the map's copy.
  Place place = ProcedureOf(leg, line);
  // The procedure's place, the route type and the transition: short enough
  // for a string to hold without an allocation of its own.
  key_.assign(reinterpret_cast<const char*>(&place.airport), sizeof place.airport);
  // Both numbers have a fixed width, so no separator is needed: 4 + 4 bytes, one for the type and
  // at most 5 for the transition make 14.
  key_.append(reinterpret_cast<const char*>(&place.procedure), sizeof place.procedure);
  key_.append(1, leg.route_type).append(leg.transition);
  // Legs of a route that resumes after other records find it here and are added to it.
  const auto [found, added] = routes_.try_emplace(key_, place);
  if (added) {
    std::vector<Arinc424Route>& routes =
        airports_[place.airport].procedures[place.procedure].routes;
    found->second.route = static_cast<uint32_t>(routes.size());
    routes.push_back({*route_class, std::string(leg.transition), line, {}});
    // Most routes have a few legs: one allocation for them, not three.
    routes.back().fixes.reserve(kLegsOfARoute);
  }
  last_route_ = found->second;
  Keep(last_route_columns_, leg.route_columns);
  return &At(found->second);
}

Arinc424Procedures::Place Arinc424Procedures::ProcedureOf(const Arinc424Leg& leg, uint64_t line) {
  std::string key;
  ProcedureKey(leg, key);
  const auto found = procedures_.find(key);
  if (found != procedures_.end()) return found->second;
  // Comes before the reference to the procedures is taken, since a new airport can make airports_
  // grow and move.
  const uint32_t airport = AirportOf(leg, line);
  std::vector<Arinc424Procedure>& procedures = airports_[airport].procedures;
  const Place place{airport, static_cast<uint32_t>(procedures.size()), 0};
  procedures.push_back({leg.star, std::string(leg.procedure), line, {}});
  procedures_.emplace(std::move(key), place);
  return place;
}

uint32_t Arinc424Procedures::AirportOf(const Arinc424Leg& leg, uint64_t line) {
  // The size before the push is the new airport's index; for a known key emplace leaves the old
  // number.
  const auto [found, added] =
      airport_numbers_.emplace(leg.airport, static_cast<uint32_t>(airports_.size()));
  if (added) airports_.push_back({std::string(leg.airport), line, {}});
  return found->second;
}

void Arinc424Procedures::TakeApproach(std::string_view record) {
  const std::string_view columns = Columns(record, 7, 19);
  // The array starts as zero bytes, which no record of printable characters equals, so the first
  // approach is not skipped.
  if (Same(last_approach_columns_, columns)) return;
  Keep(last_approach_columns_, columns);
  // Columns 11-13 are left out of the key, and the set counts an approach once even when its
  // records are not together.
  key_.assign(Columns(record, 7, 10)).append(Columns(record, 14, 19));
  approaches_.insert(key_);
}

}  // namespace sidstar
