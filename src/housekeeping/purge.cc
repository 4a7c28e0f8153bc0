#include "housekeeping/purge.h"

#include <memory>

#include "platform/errors.h"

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

// The purge never stops on a failure: a listing that cannot be opened counts
// as an empty folder, and one that fails part-way ends there. Whatever that
// leaves behind keeps the folder from being removed, so the run cannot
// re-create it and reports that instead.
std::unique_ptr<Listing> OpenListingOrNothing(Platform& platform, const std::string& path,
                                              ListingEntry& first) {
  try {
    return platform.OpenListing(path + "\\*.*", first, ListingDetail::kAttributes);
  } catch (const EInOutError&) {
    return nullptr;
  }
}

bool NextOrStop(Listing& listing, ListingEntry& entry) {
  try {
    return listing.Next(entry);
  } catch (const EInOutError&) {
    return false;
  }
}

}  // namespace

bool PurgeFolder(Platform& platform, const std::string& path) {
  ListingEntry found;
  if (std::unique_ptr<Listing> listing = OpenListingOrNothing(platform, path, found)) {
    TSearchRec entry;
    do {
      entry.name = std::move(found.name);
      entry.attributes = found.attributes;
      PurgeEntry(platform, path, entry);
    } while (NextOrStop(*listing, found));
  }
  platform.RemoveFolder(path);
  return true;
}

}  // namespace sidstar
