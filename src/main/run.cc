#include "main/run.h"

#include <exception>
#include <memory>
#include <new>
#include <stdexcept>

#include "convert/convert.h"
#include "housekeeping/purge.h"
#include "platform/errors.h"
#include "text/text.h"

namespace sidstar {
namespace {

constexpr const char* kOutputFolder = "Sid_Star";
constexpr std::string_view kRegionPathPrefix = "sid_star\\XAV_sid_star_";
constexpr std::string_view kRegionPathSuffix = ".dat";

void ResetAndConvert(Platform& platform, bool& output_folder_created) {
  PurgeFolder(platform, kOutputFolder);
  output_folder_created = platform.MakeFolder(kOutputFolder);
  if (!output_folder_created) return;
  RunPass(platform, kSidKind);
  RunPass(platform, kStarKind);
}

}  // namespace

SourceNames DeriveSourceNames(const ProcedureKind& kind, std::string_view listed_name) {
  SourceNames names;
  names.airport_key.assign(TextCopy(listed_name, 1, 4));
  names.region_key.assign(TextCopy(names.airport_key, 1, 2));
  names.source_path.assign(kind.source_prefix).append(listed_name);
  names.region_path.assign(kRegionPathPrefix).append(names.region_key).append(kRegionPathSuffix);
  return names;
}

void RunPass(Platform& platform, const ProcedureKind& kind) {
  ListingEntry entry;
  std::unique_ptr<Listing> listing =
      platform.OpenListing(std::string(kind.listing_pattern), entry, LinkPolicy::kFollow);
  if (!listing) return;
  do {
    const SourceNames names = DeriveSourceNames(kind, entry.name);
    ConvertSourceFile(platform, kind, names.source_path, names.airport_key, names.region_path);
  } while (listing->Next(entry));
}

int Run(Platform& platform) {
  bool output_folder_created = false;
  try {
    ResetAndConvert(platform, output_folder_created);
  } catch (const Exception& failure) {
    platform.ShowNotice(failure.Message());
    return kExitFailure;
  } catch (const std::bad_alloc&) {
    platform.ShowNotice(EOutOfMemory().Message());
    return kExitFailure;
  } catch (const std::length_error&) {
    // A size the library refuses to allocate is memory running out too.
    platform.ShowNotice(EOutOfMemory().Message());
    return kExitFailure;
  }
  if (!output_folder_created) {
    // A run that converts nothing says why, and says it failed.
    platform.ShowNotice("Could NOT create Sid_Star");
    return kExitFailure;
  }
  return kExitSuccess;
}

}  // namespace sidstar
