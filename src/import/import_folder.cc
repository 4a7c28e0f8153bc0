#include "import/import_folder.h"

#include "platform/command_dir.h"
#include "platform/entry_kind.h"
#include "platform/errors.h"
#include "platform/path_rules.h"

namespace sidstar {
namespace {

constexpr std::string_view kKinds[] = {"sid", "star"};

// "." + dir + ".importing", then ".importing-2" up to "-20"; cut short to
// fit where dir fits.
constexpr NameScheme kTemporaryNames{".", ".importing", ".importing-", "", 20, true};

}  // namespace

std::string ImportFolderRefusal(Platform& platform, const std::string& dir) {
  constexpr std::string_view kNoName =
      "is no name of a new folder; give the name of a folder to make";
  constexpr std::string_view kExists =
      "exists already; the import makes a new folder and writes nothing into an old one";
  constexpr DirRefusals kRefusals{
      .working_directory = kNoName,
      .no_name = kNoName,
      .link = "is a link; give the name of a folder to make",
      .folder = kExists,
      .other = kExists,
      .unseen = "cannot be looked at",
      .one_name = true,
  };
  return RefusalOfDir(platform, dir, kRefusals);
}

ImportFolder::ImportFolder(Platform& platform, std::string dir)
    : platform_(platform),
      dir_(std::move(dir)),
      staged_(platform_, dir_, kTemporaryNames, Staged::kFolder) {
  try {
    for (const std::string_view kind : kKinds) staged_.MakeFolder(kind);
  } catch (...) {
    // Here rather than by the destructor, so that an interruption while
    // removing is raised.
    Abandon();
    throw;
  }
}

void ImportFolder::Write(std::string_view kind, const std::string& name, std::string_view text) {
  // The folder is this import's own, and the import gives no key twice.
  staged_.WriteFile(InsideFolder(kind, name), text);
}

void ImportFolder::Finish() {
  if (staged_.Keep()) return;
  const std::string why = KindOfEntry(platform_, dir_) != EntryKind::kMissing
                              ? "something of that name was made meanwhile"
                              : "the folder could not be renamed";
  throw Exception(why);
}

}  // namespace sidstar
