// `sidstar --geojson [KEY]`: the procedures and points of the sources as one
// RFC 7946 GeoJSON FeatureCollection, for GIS tools.
#ifndef SIDSTAR_MAP_GEOJSON_H_
#define SIDSTAR_MAP_GEOJSON_H_

#include <optional>
#include <ostream>
#include <string_view>

#include "platform/platform.h"

namespace sidstar {

// Writes to `out` one Feature per procedure (a LineString through its placed
// points, or no geometry when fewer than two can be placed) and one Point
// Feature per placed point, file by file in the order of a run, for the
// sources of `airport_key` (ASCII letter case ignored) or for all. Streams:
// memory does not grow with the data. Only lists, opens, reads and closes
// through `platform`. Messages go to `err`: points left out, once per file,
// and files that cannot be read. Returns 0, or 1 when a file could not be
// read (the collection stays well formed) or when no source has the key
// (then nothing is written to `out`).
int WriteGeoJson(Platform& platform, std::optional<std::string_view> airport_key, std::ostream& out,
                 std::ostream& err);

}  // namespace sidstar

#endif  // SIDSTAR_MAP_GEOJSON_H_
