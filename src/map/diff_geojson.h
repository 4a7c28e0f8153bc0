// `sidstar --diff OLD --geojson [KEY]`: the changes since the tree OLD as one
// RFC 7946 GeoJSON FeatureCollection, one Feature per change.
#ifndef SIDSTAR_MAP_DIFF_GEOJSON_H_
#define SIDSTAR_MAP_DIFF_GEOJSON_H_

#include <optional>
#include <ostream>
#include <string_view>

#include "platform/platform.h"

namespace sidstar {

// Writes to `out` one Feature per change, in the order of the text output,
// with the properties "airport", "kind" (not for moved), "change", "id" and
// "runway" (the working tree's; OLD's for removed), "old_id" and
// "points_changed" (renumbered), "procedure" and "procedure_change" (all
// but moved: the procedure of the line as the text lists it, by its name in
// the working tree, OLD's for a removed one) and "old_procedure" (for a
// renumbered procedure), "name" and "distance_nm" (moved), and
// "old_source"/"old_line" and "new_source"/"new_line" for the sides that
// have the change. Geometry: the procedure's LineString through its points
// that can be placed (OLD's for removed; null with fewer than two), for
// moved a LineString from the old to the new position. Returns 0 when
// nothing changed, else 1; an `airport_key` that no source of either tree
// has gives a message on `err`, nothing on `out`, and 1. Raises what
// DiffCycles raises.
int WriteDiffGeoJson(Platform& old_tree, Platform& new_tree,
                     std::optional<std::string_view> airport_key, std::ostream& out,
                     std::ostream& err);

}  // namespace sidstar

#endif  // SIDSTAR_MAP_DIFF_GEOJSON_H_
