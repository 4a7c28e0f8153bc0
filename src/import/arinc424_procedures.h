// The SIDs and STARs of an ARINC 424 file, gathered leg by leg: airports,
// procedures and their routes in order of their first record, each route
// with the fixes of its legs that give a point, as numbers of the fix
// table. Airports whose key cannot name a source file are left out and
// routes of a type that is not imported are ignored, both counted.
#ifndef SIDSTAR_IMPORT_ARINC424_PROCEDURES_H_
#define SIDSTAR_IMPORT_ARINC424_PROCEDURES_H_

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace sidstar {

// The fields of a SID or STAR leg record that the import uses.
struct Arinc424Leg {
  std::string_view airport;     // columns 7-10
  bool star = false;            // column 13 E, else D
  std::string_view procedure;   // columns 14-19, trimmed of spaces
  char route_type = ' ';        // column 20
  std::string_view transition;  // columns 21-25, trimmed of spaces
  bool gives_point = false;     // rule of the points: a fix, ended at the fix
  // Columns 7-25 as they stand: two legs that hold the same are of one route.
  std::string_view route_columns;
};

// The leg that the standard record `record` holds: column 5 P, column 6
// blank, column 13 D (SID) or E (STAR), primary (continuation number,
// column 39, 0 or 1). Nothing for every other record. A leg gives a point
// when its fix (30-34) is not blank and its path and terminator (48-49) is
// none of CA VA FA VI CI VM VD CD VR.
std::optional<Arinc424Leg> LegOf(std::string_view record);

// Whether the standard record `record` belongs to an approach (column 5 P,
// column 6 blank, column 13 F).
bool IsApproachRecord(std::string_view record);

enum class RouteClass { kRunwayTransition, kCommon, kEnroute };

// The class of a route of `route_type` in a SID (`star` false) or STAR:
// SID runway transition 1 4 F T, common 2 5 8 M, enroute 3 6 S V; STAR
// enroute 1 4 7 F, common 2 5 8 M, runway transition 3 6 9 S. Nothing for
// any other type, which is not imported.
std::optional<RouteClass> ClassOfRoute(bool star, char route_type);

struct Arinc424Route {
  RouteClass route_class;
  std::string transition;
  uint64_t line = 0;            // of its first record
  std::vector<uint32_t> fixes;  // of its legs that give a point, in file order
};

struct Arinc424Procedure {
  bool star = false;
  std::string name;
  uint64_t line = 0;
  std::vector<Arinc424Route> routes;
};

struct Arinc424Airport {
  std::string key;
  uint64_t line = 0;
  std::vector<Arinc424Procedure> procedures;
};

class Arinc424Procedures {
 public:
  // Takes the leg of line `line`, as LegOf made it: returns the route it
  // belongs to (valid until the next call), made when it is the route's
  // first leg, or null when its airport is left out (its key is not four
  // ASCII letters or digits) or its route type is not imported; those are
  // counted.
  Arinc424Route* Take(const Arinc424Leg& leg, uint64_t line);

  // Counts the approach that the approach record `record` belongs to.
  void TakeApproach(std::string_view record);

  const std::vector<Arinc424Airport>& Airports() const { return airports_; }
  // The keys of the airports left out, in order of their first leg.
  const std::vector<std::string>& LeftOut() const { return left_out_; }
  // The routes not imported for their type: route type -> routes.
  const std::map<char, uint64_t>& IgnoredRoutes() const { return ignored_routes_; }
  uint64_t Approaches() const { return approaches_.size(); }

 private:
  // Where a route lies: airports_[airport].procedures[procedure].routes[route].
  struct Place {
    uint32_t airport, procedure, route;
  };
  Arinc424Route& At(const Place& place) {
    return airports_[place.airport].procedures[place.procedure].routes[place.route];
  }
  Place ProcedureOf(const Arinc424Leg& leg, uint64_t line);
  uint32_t AirportOf(const Arinc424Leg& leg, uint64_t line);

  std::vector<Arinc424Airport> airports_;
  // Keys made of the legs' own fields, to where they lie.
  std::unordered_map<std::string, uint32_t> airport_numbers_;
  std::unordered_map<std::string, Place> procedures_;
  std::unordered_map<std::string, Place> routes_;
  std::string key_;  // the key being looked up, kept to spare allocations
  // A route's legs and an approach's records come one after the other: most
  // need no lookup. Kept are columns 7-25 of the last leg and 7-19 of the
  // last approach record, at sizes known to the compares.
  std::optional<Place> last_route_;
  std::array<char, 19> last_route_columns_{};
  std::array<char, 13> last_approach_columns_{};
  std::unordered_set<std::string> left_out_keys_;
  std::vector<std::string> left_out_;
  std::unordered_set<std::string> ignored_;
  std::map<char, uint64_t> ignored_routes_;
  std::unordered_set<std::string> approaches_;
};

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_ARINC424_PROCEDURES_H_
