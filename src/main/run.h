// The run: reset the output folder, convert every SID source file, then every
// STAR source file, and turn any failure into one notice and a failed status.
#ifndef SIDSTAR_MAIN_RUN_H_
#define SIDSTAR_MAIN_RUN_H_

#include <functional>
#include <memory>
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

// The notice of a run that finds another run working in the same folder.
constexpr std::string_view kAnotherRunNotice = "Another run of sidstar is using this folder";

// One whole run in the working directory. Returns 0 after a complete run and
// 1 after a failure notice or when "Sid_Star" could not be created (with the
// notice "Could NOT create Sid_Star"). A run that finds another run holding
// the working directory's lock touches nothing and returns 1 after the
// notice kAnotherRunNotice. An interruption cuts the open region file back
// like a failure, shows nothing and ends the process by
// Platform::EndInterrupted, whose status this returns where the process
// goes on.
int Run(Platform& platform);

// Makes the platform with `make_platform`, then runs on it. When making it
// fails for want of memory, `show_without_platform` shows "Out of memory"
// and the status is 1, as for a run that fails later.
int RunOn(const std::function<std::unique_ptr<Platform>()>& make_platform,
          const std::function<void(const std::string&)>& show_without_platform);

}  // namespace sidstar

#endif  // SIDSTAR_MAIN_RUN_H_
