/*
 * Walks a folder tree depth first with a stack of folder listings instead of recursion. ListFolder
 * reads a folder's entries and leaves out links; ForEachProceduresFile takes the next entry of the
 * topmost folder, pushes a subfolder, reports a matching file, and pops a folder when its entries
 * run out.
 */
#include "import/source_walk.h"

#include <memory>
#include <string_view>
#include <vector>

#include "platform/path_rules.h"

namespace sidstar {
namespace {

constexpr std::string_view kSuffix = ".procedures.xml";

// One folder's entries, read whole before any is visited, so a walk holds
// one open listing at most however deep the tree.
struct FolderEntries {
  std::string path;
  std::vector<ListingEntry> entries;
  size_t next = 0;
};

FolderEntries ListFolder(Platform& platform, const std::string& path) {
  FolderEntries folder{path, {}, 0};
  try {
    ListingEntry entry;
    std::unique_ptr<Listing> listing =
        platform.OpenListing(InsideFolder(path, "*"), entry, ListingDetail::kEveryName);
    // OpenListing fills in the first entry itself, so Next is called only after that one is
    // handled; a null listing gives a folder without entries.
    for (bool more = listing != nullptr; more; more = listing->Next(entry)) {
      // Following these two would lead back into the same folder or out to its parent, without
      // end.
      if (entry.name == "." || entry.name == "..") continue;
      if ((entry.attributes & kAttributeReparsePoint) != 0) continue;
      folder.entries.push_back(entry);
    }
  } catch (const EInOutError& error) {
    throw EFolderNotListed(error, path);
  }
  return folder;
}

// Whether `name` ends in ".procedures.xml", letter case ignored.
bool IsProceduresFileName(std::string_view name) {
  // Something must stand before the suffix: "ICAO.PROCEDURES.XML" matches, a file named just
  // ".procedures.xml" does not.
  return name.size() > kSuffix.size() &&
         FoldedEquals(name.substr(name.size() - kSuffix.size()), kSuffix);
}

}  // namespace

void ForEachProceduresFile(Platform& platform, const std::string& folder,
                           const ProceduresFileVisit& visit) {
  std::vector<FolderEntries> open;
  open.push_back(ListFolder(platform, folder));
  while (!open.empty()) {
    FolderEntries& current = open.back();
    if (current.next == current.entries.size()) {
      open.pop_back();
      continue;
    }
    // The index moves on before a subfolder is pushed, so this folder resumes with the following
    // entry once the subfolder is done.
    const ListingEntry& entry = current.entries[current.next++];
    const std::string path = InsideFolder(current.path, entry.name);
    const bool is_folder = (entry.attributes & kAttributeDirectory) != 0;
    // Files of other names are dropped before the backslash check, so they are not reported as
    // unnameable.
    if (!is_folder && !IsProceduresFileName(entry.name)) continue;
    if (entry.name.find('\\') != std::string::npos) {
      visit.unnameable(path, is_folder);
    } else if (is_folder) {
      open.push_back(ListFolder(platform, path));  // `current` is not used after this
    } else {
      visit.file(path);
    }
  }
}

std::string UnnameableEntryWords(bool is_folder) {
  return std::string(
             "its name holds a backslash, which sidstar takes for a folder separator, so ") +
         (is_folder ? "nothing in the folder can be read" : "the file cannot be read") +
         "; rename it, or unpack its archive again with folders";
}

}  // namespace sidstar
