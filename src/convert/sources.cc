/*
 * Turns the names in a kind's file listing into the keys and paths of a conversion: ForEachSource
 * walks the listing and hands the entries through DeriveSourceNames to the visitor, one at a time.
 */
#include "convert/sources.h"

#include <memory>

#include "text/text.h"

namespace sidstar {
namespace {

// Region files are named through "sid_star", which finds "Sid_Star" because
// names compare without regard to letter case.
constexpr std::string_view kRegionFolderPrefix = "sid_star\\";
constexpr std::string_view kRegionFilePrefix = "XAV_sid_star_";
constexpr std::string_view kRegionFileSuffix = ".dat";

}  // namespace

SourceNames DeriveSourceNames(const ProcedureKind& kind, std::string_view listed_name) {
  SourceNames names;
  // Positions count from 1: "ABCD.txt" gives the airport key "ABCD", and from that comes the
  // region key "AB".
  names.airport_key.assign(TextCopy(listed_name, 1, 4));
  names.region_key.assign(TextCopy(names.airport_key, 1, 2));
  names.source_path.assign(kind.source_prefix).append(listed_name);
  names.region_path.assign(kRegionFolderPrefix).append(RegionFileName(names.region_key));
  return names;
}

std::string RegionFileName(std::string_view region_key) {
  std::string name(kRegionFilePrefix);
  name.append(region_key).append(kRegionFileSuffix);
  return name;
}

void ForEachSource(Platform& platform, const ProcedureKind& kind,
                   const std::function<void(const SourceNames&)>& visit) {
  ListingEntry entry;
  // OpenListing already fills entry with the first match, so the loop body runs before Next is
  // asked; null means there is nothing to visit.
  std::unique_ptr<Listing> listing =
      platform.OpenListing(std::string(kind.listing_pattern), entry, ListingDetail::kNamesOnly);
  if (!listing) return;
  do {
    visit(DeriveSourceNames(kind, entry.name));
  } while (listing->Next(entry));
}

}  // namespace sidstar
