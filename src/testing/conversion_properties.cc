/*
 * Runs one source text through the converter twice on a fresh in-memory tree, first as a SID and
 * then as a STAR, with both runs writing the same region file. The checks then go in order and the
 * first that fails supplies the returned text, so an empty string means that all of them held.
 */
#include "testing/conversion_properties.h"

#include <optional>

#include "convert/convert.h"
#include "platform/errors.h"
#include "testing/conversion_model.h"
#include "testing/memory_platform.h"
#include "testing/region_grammar.h"

namespace sidstar {
namespace {

constexpr const char* kRegionPath = "sid_star\\XAV_sid_star_AB.dat";

// The region file both conversions wrote, or the failure's message.
std::string ConvertBothKinds(MemoryPlatform& platform, std::string_view source,
                             std::string& failure) {
  // Lookups in the memory tree fold case, so this folder also serves the lower-case one in
  // kRegionPath.
  platform.AddFolder("Sid_Star");
  platform.AddFile("sid\\ABCD.txt", std::string(source));
  platform.AddFile("star\\ABCD.txt", std::string(source));
  try {
    ConvertSourceFile(platform, kSidKind, "sid\\ABCD.txt", "ABCD", kRegionPath);
    ConvertSourceFile(platform, kStarKind, "star\\ABCD.txt", "ABCD", kRegionPath);
  } catch (const Exception& error) {
    failure = "the conversion failed: " + error.Message();
  }
  // A missing file reads as empty here; the caller tells the two apart with Exists.
  return platform.FileContent(kRegionPath).value_or("");
}

}  // namespace

std::string ConversionPropertyViolation(std::string_view source) {
  MemoryPlatform platform;
  std::string failure;
  const std::string output = ConvertBothKinds(platform, source, failure);
  if (!failure.empty()) return failure;
  if (platform.OpenHandles() != 0) return "a handle is left open";
  if (!platform.Exists(kRegionPath)) return "no region file";
  if (std::string line_ends = LineEndViolation(output); !line_ends.empty()) return line_ends;
  if (std::string grammar = RegionGrammarViolation(output); !grammar.empty()) return grammar;
  if (source.size() <= kModelledSourceLimit &&
      output != ModelKindBlock(source, "ABCD", false) + ModelKindBlock(source, "ABCD", true)) {
    return "the region file differs from the model";
  }
  return "";
}

}  // namespace sidstar
