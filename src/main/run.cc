#include "main/run.h"

#include <exception>
#include <memory>
#include <new>
#include <stdexcept>

#include "convert/convert.h"
#include "housekeeping/purge.h"
#include "platform/errors.h"

namespace sidstar {
namespace {

void ResetAndConvert(Platform& platform, bool& output_folder_created) {
  const std::string output_folder(kOutputFolder);
  PurgeFolder(platform, output_folder);
  output_folder_created = platform.MakeFolder(output_folder);
  if (!output_folder_created) return;
  RunPass(platform, kSidKind);
  RunPass(platform, kStarKind);
}

// Whatever fails ends in one notice and status 1; an interruption passes.
int RunHandlingFailures(Platform& platform) {
  bool output_folder_created = false;
  try {
    if (!platform.LockWorkingFolder()) {
      platform.ShowNotice(std::string(kAnotherRunNotice));
      return kExitFailure;
    }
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

}  // namespace

void RunPass(Platform& platform, const ProcedureKind& kind) {
  ForEachSource(platform, kind, [&](const SourceNames& names) {
    ConvertSourceFile(platform, kind, names.source_path, names.airport_key, names.region_path);
  });
}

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
  try {
    platform = make_platform();
  } catch (const std::bad_alloc&) {
    show_without_platform(EOutOfMemory().Message());
    return kExitFailure;
  }
  return Run(*platform);
}

}  // namespace sidstar
