// The command `sidstar --diff OLD [--lines | --geojson] [KEY]`: the changes
// since the tree OLD on standard output, nothing written elsewhere. It sits
// in the map layer, which writes the changes as GeoJSON.
#ifndef SIDSTAR_MAP_DIFF_COMMAND_H_
#define SIDSTAR_MAP_DIFF_COMMAND_H_

#include <optional>

#include "platform/command_run.h"

namespace sidstar {

// Takes OLD, then --lines or --geojson or neither, then at most one KEY.
// Compares the working directory with OLD (OpenOldTree), every airport or
// KEY's: procedure by procedure as WriteDiffText does, line by line with
// --lines, as WriteDiffGeoJson does with --geojson. Returns the exit status:
// 0 no change, 1 changes, an unknown KEY, an unreadable tree or file, or a
// failure (its notice on standard error), as RunWritingToStdout runs it.
// None for other arguments.
std::optional<int> DiffCommand(CommandArguments arguments);

}  // namespace sidstar

#endif  // SIDSTAR_MAP_DIFF_COMMAND_H_
