// `sidstar --map KEY`: one self-contained SVG of an airport's procedures, to
// look at a data cycle rather than read it. It needs no script, font file or
// map tile, so it opens offline in any browser.
#ifndef SIDSTAR_MAP_SVG_MAP_H_
#define SIDSTAR_MAP_SVG_MAP_H_

#include <ostream>
#include <string_view>

#include "platform/platform.h"

namespace sidstar {

// Writes to `out` the map of the SID and STAR sources whose airport key is
// `airport_key` (ASCII letter case ignored): every procedure a line through
// its points in order, SID and STAR in two colours, every point a dot with
// its name, points with a geographic warning in red with the warning as
// their tooltip, a legend of the procedures, a scale bar in NM and a north
// arrow, on an azimuthal equidistant projection around the airport. Points far off
// are drawn on the map's edge in their direction. Only lists, opens, reads
// and closes through `platform`; memory does not grow with the data.
// Messages go to `err`: points left out, once per file, and files that
// cannot be read. Returns 0; 1 when a file could not be read (the SVG stays
// well formed) or when no source has the key (then nothing is written).
int WriteSvgMap(Platform& platform, std::string_view airport_key, std::ostream& out,
                std::ostream& err);

}  // namespace sidstar

#endif  // SIDSTAR_MAP_SVG_MAP_H_
