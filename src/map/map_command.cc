/*
 * Maps the arguments of the two drawing commands to the SVG and GeoJSON writers. Arguments of the
 * wrong shape return nullopt before RunWritingToStdout is called.
 */
#include "map/map_command.h"

#include <iostream>
#include <memory>
#include <string_view>

#include "diff/old_tree.h"
#include "map/geojson.h"
#include "map/svg_map.h"

namespace sidstar {

std::optional<int> MapCommand(CommandArguments arguments) {
  const bool with_old = arguments.size() == 3 && std::string_view(arguments[1]) == "--diff";
  if (arguments.size() != 1 && !with_old) return std::nullopt;
  const std::string_view key = arguments[0];
  return RunWritingToStdout([&](Platform& platform) {
    // Held here until WriteSvgMap returns, since that takes only a raw pointer, which is null
    // without --diff.
    const std::unique_ptr<Platform> old_tree = with_old ? OpenOldTree(arguments[2]) : nullptr;
    return WriteSvgMap(platform, key, std::cout, std::cerr, old_tree.get());
  });
}

std::optional<int> GeoJsonCommand(CommandArguments arguments) {
  if (arguments.size() > 1) return std::nullopt;
  return RunWritingToStdout([&](Platform& platform) {
    return WriteGeoJson(platform, ArgumentAt(arguments, 0), std::cout, std::cerr);
  });
}

}  // namespace sidstar
