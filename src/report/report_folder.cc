#include "report/report_folder.h"

#include <memory>

#include "platform/errors.h"

namespace sidstar {
namespace {

std::string Inside(const std::string& dir, std::string_view name) {
  return dir + "\\" + std::string(name);
}

// Empty, marked, or neither: a listing that raises counts as neither.
enum class Contents { kEmptyOrMissing, kMarked, kForeign };

Contents LookInside(Platform& platform, const std::string& dir) {
  ListingEntry entry;
  std::unique_ptr<Listing> listing;
  try {
    listing = platform.OpenListing(Inside(dir, "*"), entry, ListingDetail::kAttributes);
    if (!listing) return Contents::kEmptyOrMissing;
    bool marked = false;
    bool others = false;
    do {
      if (entry.name == "." || entry.name == "..") continue;
      if (entry.name == kReportMarker && (entry.attributes & kAttributeDirectory) == 0 &&
          (entry.attributes & kAttributeReparsePoint) == 0) {
        marked = true;
      } else {
        others = true;
      }
    } while (listing->Next(entry));
    if (marked) return Contents::kMarked;
    return others ? Contents::kForeign : Contents::kEmptyOrMissing;
  } catch (const EInOutError&) {
    return Contents::kForeign;
  }
}

}  // namespace

std::string PrepareReportFolder(Platform& platform, const std::string& dir) {
  const Contents contents = LookInside(platform, dir);
  if (contents == Contents::kForeign) {
    return "holds files that are not a report of sidstar (no " + std::string(kReportMarker) +
           " in it); give an empty or new folder";
  }
  if (contents == Contents::kMarked) return "";
  platform.MakeFolder(dir);  // fails when it exists, as an empty folder may
  // The marker is made new, so a file or link of that name, or a path that
  // is no folder, ends here before anything is written.
  std::unique_ptr<File> marker;
  try {
    marker = platform.CreateNewForWriting(Inside(dir, kReportMarker));
  } catch (const EInOutError& error) {
    return "cannot be made a report folder (" + error.Message() + ")";
  }
  if (!marker) return "cannot be made a report folder (its marker exists as something else)";
  const std::string_view text = "A review site written by sidstar --report.\n";
  try {
    marker->Write(text.data(), text.size());
    marker->Close();
  } catch (const EInOutError& error) {
    return "cannot be made a report folder (" + error.Message() + ")";
  }
  return "";
}

void WriteWholeFile(Platform& platform, const std::string& dir, std::string_view name,
                    std::string_view content) {
  const std::string final_path = Inside(dir, name);
  std::string part_name = ".";
  part_name.append(name).append(".part");
  const std::string temporary = Inside(dir, part_name);
  std::unique_ptr<File> file = platform.CreateNewForWriting(temporary);
  if (!file) {
    platform.RemoveFile(temporary);  // a remnant of a run that was cut short
    file = platform.CreateNewForWriting(temporary);
    if (!file) throw EInOutError(kErrorAccessDenied);
  }
  file->Write(content.data(), content.size());
  file->Close();
  if (!platform.RenameFile(temporary, final_path)) {
    platform.RemoveFile(temporary);
    throw EInOutError(kErrorAccessDenied);
  }
}

}  // namespace sidstar
