#include "main/run.h"

#include <memory>

#include "convert/convert.h"
#include "convert/procedure_kind.h"
#include "convert/sources.h"
#include "housekeeping/purge.h"
#include "platform/errors.h"
#include "platform/failure.h"

namespace sidstar {
namespace {

// Converts every file that the kind's listing gives, in listing order. A
// missing source folder, or one without a matching name, converts nothing.
// Catches nothing: a conversion failure, or a listing that fails, passes
// through unchanged.
void RunPass(Platform& platform, const ProcedureKind& kind) {
  ForEachSource(platform, kind, [&](const SourceNames& names) {
    ConvertSourceFile(platform, kind, names.source_path, names.airport_key, names.region_path);
  });
}

void ResetAndConvert(Platform& platform, bool& output_folder_created) {
  const std::string output_folder(kOutputFolder);
  PurgeFolder(platform, output_folder);
  output_folder_created = platform.MakeFolder(output_folder);
  if (!output_folder_created) return;
  for (const ProcedureKind* kind : kPasses) RunPass(platform, *kind);
}

// Whatever fails ends in one notice and status 1; an interruption passes.
int RunHandlingFailures(Platform& platform) {
  const auto show = [&](const std::string& message) { platform.ShowNotice(message); };
  return StatusOrFailure(
      [&] {
        switch (platform.LockWorkingFolder(kRunLockFile)) {
          case RunLock::kTaken:
            break;
          case RunLock::kHeldElsewhere:
            platform.ShowNotice(std::string(kAnotherRunNotice));
            return kExitFailure;
          case RunLock::kUnavailable:
            // Refusing would make such a folder unusable for good, with no
            // way out for the user; the notice leaves the choice with them.
            platform.ShowNotice(std::string(kNoLockNotice));
            break;
        }
        bool output_folder_created = false;
        ResetAndConvert(platform, output_folder_created);
        if (!output_folder_created) {
          // A run that converts nothing says why, and says it failed.
          platform.ShowNotice("Could NOT create Sid_Star");
          return kExitFailure;
        }
        return kExitSuccess;
      },
      show);
}

}  // namespace

int Run(Platform& platform) {
  try {
    platform.CatchInterruptions();
    const int status = RunHandlingFailures(platform);
    // An interruption that came too late to stop anything still ends the
    // process as the one who sent it expects.
    platform.CheckInterruption();
    return status;
  } catch (const EInterrupted&) {
    return platform.EndInterrupted();
  }
}

int RunOn(const std::function<std::unique_ptr<Platform>()>& make_platform,
          const std::function<void(const std::string&)>& show_without_platform) {
  std::unique_ptr<Platform> platform;
  const int made = StatusOrFailure(
      [&] {
        platform = make_platform();
        return kExitSuccess;
      },
      show_without_platform);
  return made == kExitSuccess ? Run(*platform) : made;
}

}  // namespace sidstar
