#include "housekeeping/purge.h"

#include <memory>

namespace sidstar {
namespace {

void PurgeEntry(Platform& platform, const std::string& folder, const TSearchRec& entry) {
  if (entry.name.empty() || entry.name == "." || entry.name == "..") return;
  const std::string entry_path = folder + "\\" + entry.name;
  if (entry.attributes == kAttributeDirectory) {
    PurgeFolder(platform, entry_path);
    return;
  }
  if (entry.attributes != kAttributeArchive) platform.SetArchiveAttribute(entry_path);
  if (!platform.RemoveFile(entry_path)) platform.ShowNotice("Could NOT delete " + entry_path);
}

}  // namespace

bool PurgeFolder(Platform& platform, const std::string& path) {
  ListingEntry found;
  if (std::unique_ptr<Listing> listing =
          platform.OpenListing(path + "\\*.*", found, LinkPolicy::kNoFollow)) {
    TSearchRec entry;
    do {
      entry.name = std::move(found.name);
      entry.attributes = found.attributes;
      PurgeEntry(platform, path, entry);
    } while (listing->Next(found));
  }
  platform.RemoveFolder(path);
  return true;
}

}  // namespace sidstar
