#include "report/report_command.h"

#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "diff/old_tree.h"
#include "platform/command_dir.h"
#include "platform/errors.h"
#include "platform/path_rules.h"
#include "platform/system_platform.h"
#include "report/report.h"

namespace sidstar {
namespace {

// The folder DIR lies in is on the way to DIR: a refusal names DIR, and the
// parent missing is a folder on the way missing.
std::string RefusalOfParent(const std::string& dir, const EInOutError& error) {
  const std::string words =
      error.Cause() == kErrorFileNotFound ? ErrorInWords(kErrorPathNotFound) : ErrorInWords(error);
  return dir + ": cannot be made a report folder (" + words + "); nothing written";
}

}  // namespace

std::optional<int> ReportCommand(CommandArguments arguments) {
  const bool with_old = arguments.size() == 3 && std::string_view(arguments[1]) == "--diff";
  if (arguments.size() != 1 && !with_old) return std::nullopt;
  const std::string dir = arguments[0];
  // DIR may lie anywhere; the report itself works inside one folder of one
  // platform.
  const CommandLinePlace place = PlaceOnCommandLine(dir);
  return RunOnSystem([&](Platform& platform) {
    // In the working directory, the sources' platform serves.
    std::unique_ptr<Platform> elsewhere;
    if (!place.folder.empty()) {
      elsewhere = MakeSystemPlatformHolding(
          place, [&](const EInOutError& error) { return RefusalOfParent(dir, error); });
    }
    const CommandDir site{elsewhere ? *elsewhere : platform, place.name, dir};
    const std::unique_ptr<Platform> old_tree = with_old ? OpenOldTree(arguments[2]) : nullptr;
    return WriteReport(platform, site, std::cerr, old_tree.get());
  });
}

}  // namespace sidstar
