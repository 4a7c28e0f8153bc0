// The run: reset the output folder, convert every SID source file, then every
// STAR source file, and turn any failure into one notice and a failed status.
#ifndef SIDSTAR_MAIN_RUN_H_
#define SIDSTAR_MAIN_RUN_H_

#include <functional>
#include <string>
#include <string_view>

#include "convert/procedure_kind.h"
#include "platform/platform.h"

namespace sidstar {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;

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

// Converts every file that the kind's listing gives, in listing order. A
// missing source folder, or one without a matching name, converts nothing.
// Catches nothing: a conversion failure, or a listing that fails, passes
// through unchanged.
void RunPass(Platform& platform, const ProcedureKind& kind);

// One whole run in the working directory. Returns 0 after a complete run and
// 1 after a failure notice or when "Sid_Star" could not be created (with the
// notice "Could NOT create Sid_Star").
int Run(Platform& platform);

}  // namespace sidstar

#endif  // SIDSTAR_MAIN_RUN_H_
