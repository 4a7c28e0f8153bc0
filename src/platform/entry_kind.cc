/*
 * Finds an entry's kind by listing its own path as a pattern and taking the first row whose name
 * key equals that of the last component.
 */
#include "platform/entry_kind.h"

#include <memory>

#include "platform/path_rules.h"

namespace sidstar {

EntryKind KindOfEntry(Platform& platform, const std::string& path) {
  std::string_view folder, name;
  SplitLastComponent(path, folder, name);
  const std::string key = platform.NameKey(std::string(name));
  ListingEntry entry;
  std::unique_ptr<Listing> listing = platform.OpenListing(path, entry, ListingDetail::kAttributes);
  // A pattern's '*' and '?' match other names too: only the name itself counts.
  for (bool more = listing != nullptr; more; more = listing->Next(entry)) {
    if (platform.NameKey(entry.name) != key) continue;
    // On Windows a link to a folder carries both attributes, so the other order would report it as
    // a folder.
    if ((entry.attributes & kAttributeReparsePoint) != 0) return EntryKind::kLink;
    return (entry.attributes & kAttributeDirectory) != 0 ? EntryKind::kFolder : EntryKind::kOther;
  }
  return EntryKind::kMissing;
}

}  // namespace sidstar
