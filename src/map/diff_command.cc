/*
 * Reads the arguments of the diff command and hands both trees to the text or the GeoJSON writer,
 * whose result becomes the exit status.
 */
#include "map/diff_command.h"

#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "diff/diff_text.h"
#include "diff/old_tree.h"
#include "map/diff_geojson.h"

namespace sidstar {

std::optional<int> DiffCommand(CommandArguments arguments) {
  if (arguments.empty()) return std::nullopt;
  const std::optional<std::string_view> form = ArgumentAt(arguments, 1);
  const bool geojson = form == "--geojson";
  const bool lines = form == "--lines";
  // A form option pushes KEY from place 1 to place 2, so OLD KDEN may hold two arguments and OLD
  // --lines KDEN three.
  const size_t key_at = geojson || lines ? 2 : 1;
  if (arguments.size() > key_at + 1) return std::nullopt;
  const std::string old_path = arguments[0];
  const std::optional<std::string_view> key = ArgumentAt(arguments, key_at);
  return RunWritingToStdout([&](Platform& platform) {
    // Opened inside the run, so a failure to open OLD is handled like one met while writing.
    const std::unique_ptr<Platform> old_tree = OpenOldTree(old_path);
    return geojson ? WriteDiffGeoJson(*old_tree, platform, key, std::cout, std::cerr)
                   : WriteDiffText(*old_tree, platform, key,
                                   lines ? DiffLevel::kLines : DiffLevel::kProcedures, std::cout,
                                   std::cerr);
  });
}

}  // namespace sidstar
