#include "import/import_command.h"

#include <memory>

#include "import/import.h"
#include "platform/errors.h"
#include "platform/exit_status.h"
#include "platform/notice_text.h"
#include "platform/system_platform.h"

namespace sidstar {
namespace {

// A path cut into the folder that holds its last component and that
// component: the folder goes to the system as it stands, only the name is
// the platform's. "/x" lies in the root folder, "C:\x" in its drive's root.
struct Place {
  std::string parent;  // empty for the working directory
  std::string name;
};

Place PlaceOf(std::string path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  const size_t cut = path.find_last_of("/\\");
  if (cut == std::string::npos) return {"", path};
  const bool root = cut == 0 || (cut == 2 && path[1] == ':');
  return {path.substr(0, root ? cut + 1 : cut), path.substr(cut + 1)};
}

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
           const Place& dir_place, std::ostream& out, std::ostream& err) {
  const ImportTarget target{dir_parent, dir_place.name, dir};
  std::unique_ptr<Platform> tree;
  try {
    tree = MakeSystemPlatformAt(source);
  } catch (const EInOutError&) {
    // No folder: one file, read where it lies.
  }
  if (tree) return ImportProcedures({*tree, "", false, source}, target, out, err);
  const Place file = PlaceOf(source);
  const std::unique_ptr<Platform> holder = PlatformAt(file.parent, source);
  return ImportProcedures({*holder, file.name, true, source}, target, out, err);
}

}  // namespace

int ImportCommand(const std::string& source, const std::string& dir, std::ostream& out,
                  std::ostream& err) {
  const Place dir_place = PlaceOf(dir);
  std::unique_ptr<Platform> dir_parent;
  try {
    dir_parent = PlatformAt(dir_place.parent, dir);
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
