/*
 * Judges a folder path by its text first and looks at the platform only once the name passes. The
 * kind of entry found then selects the caller's text.
 */
#include "platform/command_dir.h"

#include "platform/entry_kind.h"
#include "platform/errors.h"
#include "platform/path_rules.h"

namespace sidstar {

std::string RefusalOfDir(Platform& platform, const std::string& dir, const DirRefusals& refusals) {
  std::string_view folder, name;
  SplitLastComponent(dir, folder, name);
  // This test must come first, since the next one would refuse "" and "." as well. "sub\." has the
  // folder "sub" and goes on to the next.
  if (folder.empty() && (name.empty() || name == ".")) {
    return std::string(refusals.working_directory);
  }
  if (!IsNameableComponent(name) ||
      (refusals.one_name && dir.find_first_of("\\/*?") != std::string::npos)) {
    return std::string(refusals.no_name);
  }
  try {
    switch (KindOfEntry(platform, dir)) {
      case EntryKind::kLink:
        return std::string(refusals.link);
      case EntryKind::kFolder:
        return std::string(refusals.folder);
      case EntryKind::kOther:
        return std::string(refusals.other);
      case EntryKind::kMissing:
        break;
    }
  } catch (const EInOutError& error) {
    return std::string(refusals.unseen) + " (" + ErrorInWords(error) + ")";
  }
  return "";
}

}  // namespace sidstar
