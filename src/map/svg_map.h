// `sidstar --map KEY`: one self-contained SVG of an airport's procedures, to
// look at a data cycle rather than read it. It needs no script, font file or
// map tile, so it opens offline in any browser. The same drawing is inlined
// in the airport pages of the review site.
#ifndef SIDSTAR_MAP_SVG_MAP_H_
#define SIDSTAR_MAP_SVG_MAP_H_

#include <ostream>
#include <string>
#include <string_view>

#include "map/airport_model.h"
#include "map/change_marks.h"
#include "map/escaping.h"
#include "map/map_layout.h"
#include "platform/platform.h"

namespace sidstar {

// The side of the square map, in pixels.
constexpr double kMapSize = 800;
constexpr double kMapMargin = 48;

// The style sheet the drawing's classes need.
std::string_view MapStyle();

// What a map draws: an airport, its layout, and optionally the procedures
// of an older cycle to draw underneath.
struct MapDrawing {
  const MapAirport& model;
  const MapLayout& layout;
  const TextReading& read;  // how the names' bytes read
  const MapAirport* old = nullptr;
  const ChangeMarks* marks = nullptr;  // the changes since `old`
  // Also the names that fit only zoomed in (the layout's zoom steps),
  // hidden, each with the zoom it needs ("zoomed", data-z), for a page whose
  // script zooms.
  bool zoomable = false;
};

// Writes the map's elements, for an <svg> of kMapSize square: range rings
// around the airport reference at round distances, the reference marked,
// the old cycle's procedures in grey dashes underneath, every procedure a
// line with arrows in its direction (data-g its group), every point a dot
// (id "p<n>") with its name (id "l<n>") where it could be placed and a
// tooltip that names it always, points with a warning in red, a scale bar
// and a north arrow.
void WriteMapElements(std::ostream& out, const MapDrawing& drawing);

// Writes to `out` the map of the SID and STAR sources whose airport key is
// `airport_key` (ASCII letter case ignored), with the same airport of the
// tree `old_tree` (when given) drawn grey underneath and the changes since
// it marked, and a legend: the projection, the
// procedure groups, the points that could not be placed and the names left
// off. Only lists, opens, reads and closes through `platform`, each file
// opened once. Messages go to `err`: points left out, once per file, and
// files and folders that cannot be read. Returns 0; 1 when a file could not be read
// (the SVG stays well formed) or when no source has the key (then nothing
// is written).
int WriteSvgMap(Platform& platform, std::string_view airport_key, std::ostream& out,
                std::ostream& err, Platform* old_tree = nullptr);

// The changes of the airport `airport_key` since the tree `old_tree`, as
// notes. Raises as DiffCycles does.
std::vector<ChangeNote> AirportChanges(Platform& old_tree, Platform& new_tree,
                                       std::string_view airport_key);

}  // namespace sidstar

#endif  // SIDSTAR_MAP_SVG_MAP_H_
