// One airport's procedures and points in memory, read from its source files
// as a run reads them: what a map or a review page of the airport draws.
// Memory grows with the one airport, never with the cycle.
#ifndef SIDSTAR_MAP_AIRPORT_MODEL_H_
#define SIDSTAR_MAP_AIRPORT_MODEL_H_

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/airport_check.h"
#include "convert/procedure_kind.h"
#include "geo/geo.h"
#include "map/map_sources.h"
#include "map/point_warnings.h"
#include "platform/platform.h"

namespace sidstar {

// A source file of the airport and the kind of its pass.
struct MapFile {
  const ProcedureKind* kind;
  std::string airport_key;  // as the file name spells it
  std::string path;
};

// A distinct point: entries with the same name and coordinate fields share
// one, so a fix used by many procedures is drawn once.
struct MapPoint {
  std::string name;
  std::string latitude;  // the fields as they stand
  std::string longitude;
  GeoPoint position;
  std::string warning;  // the first warning an entry of it had; empty: none
  uint32_t file;        // where it first appears
  uint64_t line;
};

struct ModelProcedure {
  bool sid;
  std::string id;
  std::string runway;
  uint32_t file;
  uint64_t line;
  std::vector<uint32_t> points;  // indices into MapAirport::points, in order
};

struct MapAirport {
  std::string key;  // as the first source file spells it
  std::vector<MapFile> files;
  // The airport reference: the median of its positions in range; the map is
  // centred on it.
  std::optional<GeoPoint> reference;
  std::vector<ModelProcedure> procedures;
  std::vector<MapPoint> points;
  uint64_t left_out = 0;  // point entries whose coordinates cannot be placed
  bool failed = false;    // a file could not be read
};

// The name a procedure is grouped under: its Id up to the first '.', so
// "BAYLR6.08.HBU" with its runways and transitions is one entry "BAYLR6".
std::string_view GroupOf(std::string_view id);

// The procedures grouped by kind and GroupOf their Id, in order of first
// appearance.
struct ProcedureGroups {
  struct Group {
    bool sid;
    std::string name;
    uint32_t procedures = 0;
  };
  std::vector<Group> groups;
  std::vector<uint32_t> of;  // the group of each procedure
};
ProcedureGroups GroupProcedures(const MapAirport& model);

// Builds an airport's model from its files as they are read, entry by
// entry: from the check's own reading, as its tap, or from a walk of the
// files (LoadAirport). Points take their warnings when the model is taken,
// as the check judges an airport only after its last file. Points left out
// are reported once a file to `err`, and a file that cannot be read is
// reported there and marks the model failed.
class AirportModelBuilder : public AirportTap {
 public:
  explicit AirportModelBuilder(std::ostream& err) : err_(err) {}

  // The next file's entries follow.
  void AddFile(MapFile file);

  void BeginFile(const ProcedureKind& kind, const SourceNames& names) override;
  void Procedure(uint64_t line, const HeaderFields& header) override;
  void Point(uint64_t line, const PointFields& point, std::optional<GeoPoint> position) override;
  void EndFile(std::string_view error) override;

  // The model keyed as its first file spells it, each point with the first
  // warning `warnings` hold for an entry of it; the builder is then spent.
  MapAirport Take(const PointWarnings& warnings);

 private:
  struct Entry {
    uint32_t point;
    uint32_t file;
    uint64_t line;
  };

  std::ostream& err_;
  MapAirport model_;
  PositionSample airport_;
  // Looks strings up by view, so a point seen before costs no allocation.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
  };
  std::unordered_map<std::string, uint32_t, KeyHash, std::equal_to<>>
      known_;        // "name|latitude|longitude" to point
  std::string key_;  // the key of the point entry at hand
  std::vector<Entry> entries_;
  LeftOut left_out_;  // of the current file
};

// Reads `files` in order into a model keyed as the first file spells it,
// each point with the warning `warnings` hold for it. Points left out are
// reported once a file to `err`, and a file that cannot be read is reported
// there and marks the model failed.
MapAirport LoadAirport(Platform& platform, std::vector<MapFile> files,
                       const PointWarnings& warnings, std::ostream& err);

// The files of the SID and STAR sources whose airport key is `key` (ASCII
// case ignored), in run order; empty when there is none. A source folder
// that cannot be listed is reported to `err` and sets `unlisted`; the files
// of the other folder are still given.
std::vector<MapFile> AirportFiles(Platform& platform, std::string_view key, std::ostream& err,
                                  bool& unlisted);

}  // namespace sidstar

#endif  // SIDSTAR_MAP_AIRPORT_MODEL_H_
