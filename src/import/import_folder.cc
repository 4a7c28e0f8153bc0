/*
 * Makes a folder tree under a temporary name, fills it, and turns it into the wanted folder with a
 * single rename. The constructor makes the temporary folder and its two subfolders, Write adds
 * files there and notes their paths in written_, and Finish renames. Abandon works back through
 * those notes to remove everything. Both Finish and Abandon set done_ on success, which tells the
 * destructor that nothing is left for it to undo.
 */
#include "import/import_folder.h"

#include <memory>

#include "platform/entry_kind.h"
#include "platform/errors.h"
#include "platform/path_rules.h"

namespace sidstar {
namespace {

constexpr std::string_view kKinds[] = {"sid", "star"};
// Counts the plain name too: the constructor tries ".importing", then "-2" up to "-20", and then
// gives up.
constexpr int kOtherNames = 20;

}  // namespace

std::string ImportFolderRefusal(Platform& platform, const std::string& dir) {
  if (dir.empty() || dir == "." || dir == ".." || dir.find_first_of("\\/*?") != std::string::npos) {
    return "is no name of a new folder; give the name of a folder to make";
  }
  try {
    switch (KindOfEntry(platform, dir)) {
      case EntryKind::kLink:
        return "is a link; give the name of a folder to make";
      case EntryKind::kFolder:
      case EntryKind::kOther:
        return "exists already; the import makes a new folder and writes nothing into an old "
               "one";
      case EntryKind::kMissing:
        return "";
    }
  } catch (const EInOutError& error) {
    return "cannot be looked at (" + ErrorInWords(error.Number()) + ")";
  }
  return "";
}

ImportFolder::ImportFolder(Platform& platform, std::string dir)
    : platform_(platform), dir_(std::move(dir)) {
  // temporary_ stays empty until a MakeFolder succeeds, which is what ends the loop. For "out" the
  // names are ".out.importing", ".out.importing-2" and so on.
  for (int n = 1; temporary_.empty(); ++n) {
    std::string name = "." + dir_ + ".importing";
    if (n > 1) name.append("-").append(std::to_string(n));
    if (platform_.MakeFolder(name)) {
      temporary_ = name;
    } else if (n == kOtherNames) {
      throw EInOutError(kErrorAccessDenied);
    }
  }
  // A constructor that throws gets no destructor call, so the folders made so far have to be
  // removed here.
  try {
    for (const std::string_view kind : kKinds) {
      if (!platform_.MakeFolder(InsideFolder(temporary_, kind)))
        throw EInOutError(kErrorAccessDenied);
    }
  } catch (...) {
    Abandon();
    throw;
  }
}

ImportFolder::~ImportFolder() {
  if (done_) return;
  // Abandon can raise an interruption, and an exception leaving a destructor would end the
  // program.
  try {
    Abandon();
  } catch (...) {  // NOLINT: a destructor says nothing
  }
}

void ImportFolder::Write(std::string_view kind, const std::string& name, std::string_view text) {
  const std::string path = InsideFolder(InsideFolder(temporary_, kind), name);
  std::unique_ptr<File> file = platform_.CreateNewForWriting(path);
  if (!file) throw EInOutError(kErrorAlreadyExists);
  // Noted after the create, so that a file already there is not taken for ours, and before the
  // write, so that a half-written one is still removed.
  written_.push_back(path);
  file->Write(text.data(), text.size());
  file->Close();
}

void ImportFolder::Finish() {
  if (platform_.RenameFolder(temporary_, dir_)) {
    done_ = true;
    return;
  }
  const std::string why = KindOfEntry(platform_, dir_) != EntryKind::kMissing
                              ? "something of that name was made meanwhile"
                              : "the folder could not be renamed";
  throw Exception(why);
}

bool ImportFolder::Abandon() {
  bool interrupted = false;
  bool clean = true;
  // The interruption is raised by one call only, before it acts: that call
  // is made again.
  const auto remove = [&](auto action) {
    bool removed;
    try {
      removed = action();
    } catch (const EInterrupted&) {
      interrupted = true;
      removed = action();
    }
    clean = removed && clean;
  };
  // Contents go before the folder that holds them: files, then the kind folders, then the
  // temporary folder.
  for (const std::string& path : written_) remove([&] { return platform_.RemoveFile(path); });
  for (const std::string_view kind : kKinds) {
    remove([&] { return platform_.RemoveFolder(InsideFolder(temporary_, kind)); });
  }
  remove([&] { return platform_.RemoveFolder(temporary_); });
  written_.clear();
  // Set before the throw below, so that the destructor does not start the removal again.
  done_ = true;
  if (interrupted) throw EInterrupted();
  return clean;
}

}  // namespace sidstar
