// The commands `sidstar --map KEY [--diff OLD]` and `sidstar --geojson
// [KEY]` on the working directory: drawings of the sources on standard
// output, nothing written elsewhere.
#ifndef SIDSTAR_MAP_MAP_COMMAND_H_
#define SIDSTAR_MAP_MAP_COMMAND_H_

#include <optional>

#include "platform/command_run.h"

namespace sidstar {

// Takes KEY, or KEY --diff OLD. Writes the SVG map of the airport KEY as
// WriteSvgMap does, with OLD (OpenOldTree) drawn underneath where given, and
// returns the exit status: 0 done, 1 an unknown KEY, an unreadable file or
// tree, or a failure (its notice on standard error), as RunWritingToStdout
// runs it. None for other arguments.
std::optional<int> MapCommand(CommandArguments arguments);

// Takes nothing, or KEY. Writes the GeoJSON of every airport, or of KEY, as
// WriteGeoJson does, and returns the exit status as MapCommand does. None
// for other arguments.
std::optional<int> GeoJsonCommand(CommandArguments arguments);

}  // namespace sidstar

#endif  // SIDSTAR_MAP_MAP_COMMAND_H_
