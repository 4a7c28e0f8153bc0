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

}  // namespace

void RunPass(Platform& platform, const ProcedureKind& kind) {
  ForEachSource(platform, kind, [&](const SourceNames& names) {
    ConvertSourceFile(platform, kind, names.source_path, names.airport_key, names.region_path);
  });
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
