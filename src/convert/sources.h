// The source files of a pass and the names derived from each: what a run
// converts and what --check reports on walk the same listing the same way.
#ifndef SIDSTAR_CONVERT_SOURCES_H_
#define SIDSTAR_CONVERT_SOURCES_H_

#include <functional>
#include <string>
#include <string_view>

#include "convert/procedure_kind.h"
#include "platform/platform.h"

namespace sidstar {

// The folder every run empties, re-creates and fills with region files.
constexpr std::string_view kOutputFolder = "Sid_Star";

// The keys and paths derived from one listed source file name.
struct SourceNames {
  std::string airport_key;  // the name's first four bytes, as they stand
  std::string region_key;   // the airport key's first two bytes
  std::string source_path;  // "sid\ABCD.txt"
  std::string region_path;  // "sid_star\XAV_sid_star_AB.dat"
};

SourceNames DeriveSourceNames(const ProcedureKind& kind, std::string_view listed_name);

// The name of the region file of `region_key` inside the output folder:
// "XAV_sid_star_AB.dat".
std::string RegionFileName(std::string_view region_key);

// Calls `visit` with the names derived from every entry that the kind's
// listing gives, in listing order; the next entry is fetched only after
// `visit` returned. A missing folder, or one without a matching name, calls
// nothing. A listing that fails, and whatever `visit` raises, pass through.
void ForEachSource(Platform& platform, const ProcedureKind& kind,
                   const std::function<void(const SourceNames&)>& visit);

}  // namespace sidstar

#endif  // SIDSTAR_CONVERT_SOURCES_H_
