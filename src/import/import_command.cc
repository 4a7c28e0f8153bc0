#include "import/import_command.h"

#include <iostream>
#include <memory>

#include "import/import.h"
#include "platform/errors.h"
#include "platform/exit_status.h"
#include "platform/failure.h"
#include "platform/notice_text.h"
#include "platform/path_rules.h"
#include "platform/system_platform.h"

namespace sidstar {
namespace {

std::unique_ptr<Platform> PlatformHolding(const CommandLinePlace& place, const std::string& shown) {
  return MakeSystemPlatformHolding(place, [&](const EInOutError& error) {
    return shown + ": its folder cannot be reached (" + ErrorInWords(error.Number()) + ")";
  });
}

int Import(const std::string& source, const std::string& dir, Platform& dir_parent,
           const CommandLinePlace& dir_place, std::ostream& out, std::ostream& err) {
  const ImportTarget target{dir_parent, dir_place.name, dir};
  std::unique_ptr<Platform> tree;
  try {
    tree = MakeSystemPlatformAt(source);
  } catch (const EInOutError&) {
    // No folder: one file, read where it lies.
  }
  if (tree) return ImportProcedures({*tree, "", false, source}, target, out, err);
  const CommandLinePlace file = PlaceOnCommandLine(source);
  const std::unique_ptr<Platform> holder = PlatformHolding(file, source);
  return ImportProcedures({*holder, file.name, true, source}, target, out, err);
}

int ImportInto(const std::string& source, const std::string& dir, std::ostream& out,
               std::ostream& err) {
  const CommandLinePlace dir_place = PlaceOnCommandLine(dir);
  std::unique_ptr<Platform> dir_parent;
  try {
    dir_parent = PlatformHolding(dir_place, dir);
    dir_parent->CatchInterruptions();
    return Import(source, dir, *dir_parent, dir_place, out, err);
  } catch (const EInterrupted&) {
    return dir_parent->EndInterrupted();
  } catch (const Exception& failure) {
    err << OneLineNotice(failure.Message()) << "\n";
    return kExitFailure;
  }
}

}  // namespace

std::optional<int> ImportCommand(CommandArguments arguments) {
  if (arguments.size() != 2) return std::nullopt;
  return StatusOrFailure(
      [&] { return ImportInto(arguments[0], arguments[1], std::cout, std::cerr); },
      [](const std::string& message) { std::cerr << message << "\n"; });
}

}  // namespace sidstar
