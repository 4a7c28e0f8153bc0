/*
 * Finds the platforms for SOURCE and DIR, hands them to ImportProcedures and turns exceptions into
 * an exit status. DIR is split into its parent folder and the new name; SOURCE is tried as a
 * folder first and then as one file within its own folder. Interruptions are caught through the
 * platform of DIR's parent before SOURCE is touched.
 */
#include "import/import_command.h"

#include <memory>

#include "import/import.h"
#include "platform/errors.h"
#include "platform/exit_status.h"
#include "platform/notice_text.h"
#include "platform/path_rules.h"
#include "platform/system_platform.h"

namespace sidstar {
namespace {

std::unique_ptr<Platform> PlatformAt(const std::string& folder, const std::string& shown) {
  if (folder.empty()) return MakeSystemPlatform();
  try {
    return MakeSystemPlatformAt(folder);
  } catch (const EInOutError& error) {
    throw Exception(shown + ": its folder cannot be reached (" + ErrorInWords(error.Number()) +
                    ")");
  }
}

int Import(const std::string& source, const std::string& dir, Platform& dir_parent,
           const CommandLinePlace& dir_place, std::ostream& out, std::ostream& err) {
  const ImportTarget target{dir_parent, dir_place.name, dir};
  std::unique_ptr<Platform> tree;
  try {
    // A SOURCE that does not exist also falls through to the single-file case, where opening it
    // fails and gives the message.
    tree = MakeSystemPlatformAt(source);
  } catch (const EInOutError&) {
    // No folder: one file, read where it lies.
  }
  // The platform is rooted at SOURCE itself, so the path within it is empty.
  if (tree) return ImportProcedures({*tree, "", false, source}, target, out, err);
  const CommandLinePlace file = PlaceOnCommandLine(source);
  const std::unique_ptr<Platform> holder = PlatformAt(file.folder, source);
  return ImportProcedures({*holder, file.name, true, source}, target, out, err);
}

}  // namespace

int ImportCommand(const std::string& source, const std::string& dir, std::ostream& out,
                  std::ostream& err) {
  const CommandLinePlace dir_place = PlaceOnCommandLine(dir);
  // Declared outside the try because the interruption handler still needs it.
  std::unique_ptr<Platform> dir_parent;
  try {
    dir_parent = PlatformAt(dir_place.folder, dir);
    dir_parent->CatchInterruptions();
    return Import(source, dir, *dir_parent, dir_place, out, err);
  } catch (const EInterrupted&) {
    return dir_parent->EndInterrupted();
  } catch (const Exception& failure) {
    err << OneLineNotice(failure.Message()) << "\n";
    return kExitFailure;
  }
}

}  // namespace sidstar
