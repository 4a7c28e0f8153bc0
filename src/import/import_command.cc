#include "import/import_command.h"

#include <iostream>
#include <memory>

#include "import/import.h"
#include "import/source_walk.h"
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
    return shown + ": its folder cannot be reached (" + ErrorInWords(error) + ")";
  });
}

// Whether `source`, a path as the system takes it, names a file whose own
// name holds a backslash: no path of the platform can name it, so it is
// said to be such, not to be missing.
bool NamesUnnameableFile(const std::string& source) {
  const size_t cut = source.rfind('/');
  const std::string name = cut == std::string::npos ? source : source.substr(cut + 1);
  if (name.find('\\') == std::string::npos) return false;
  try {
    const std::unique_ptr<Platform> folder =
        cut == std::string::npos ? MakeSystemPlatform()
                                 : MakeSystemPlatformAt(cut == 0 ? "/" : source.substr(0, cut));
    ListingEntry entry;
    const std::unique_ptr<Listing> listing =
        folder->OpenListing("*", entry, ListingDetail::kEveryName);
    for (bool more = listing != nullptr; more; more = listing->Next(entry)) {
      if (entry.name == name) return true;
    }
  } catch (const EInOutError&) {
    // What cannot be looked at is said by the import as it reads it.
  }
  return false;
}

int Import(const std::string& source, const std::string& dir, Platform& dir_parent,
           const CommandLinePlace& dir_place, std::ostream& out, std::ostream& err) {
  const CommandDir target{dir_parent, dir_place.name, dir};
  std::unique_ptr<Platform> tree;
  try {
    tree = MakeSystemPlatformAt(source);
  } catch (const EInOutError&) {
    // No folder: one file, read where it lies.
  }
  if (tree) return ImportProcedures({*tree, "", false, source}, target, out, err);
  if (NamesUnnameableFile(source)) {
    throw Exception(source + ": " + UnnameableEntryWords(false) + "; nothing was imported");
  }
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
