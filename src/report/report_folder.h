// The folder a review site is written into, and how its files get there:
// only inside it, never through a link, each file whole or not at all, one
// report at a time, and nothing removed that no report wrote.
#ifndef SIDSTAR_REPORT_REPORT_FOLDER_H_
#define SIDSTAR_REPORT_REPORT_FOLDER_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/staging.h"

namespace sidstar {

// The file that marks a folder as a report sidstar wrote, which a later
// report may write over. It lists the files the report wrote.
constexpr std::string_view kReportMarker = ".sidstar-report";

// The file whose lock lets one report at a time write into the folder; it
// stays, and blocks nothing once its holder has ended.
constexpr std::string_view kReportLock = ".sidstar-report.lock";

// What an earlier report left, by its marker.
struct EarlierReport {
  // False for a new folder, and for a marker of a report that kept no list:
  // then nothing is known to be a report's own.
  bool listed = false;
  std::vector<std::string> names;  // the files it wrote, as its marker lists them
};

struct PreparedFolder {
  std::string refusal;  // empty when the folder is ready; else why not, in words
  EarlierReport earlier;
  // What the folder held under the lock, but "." and "..": one listing, in
  // which every later question of what is there is looked up.
  std::vector<ListingEntry> entries;
};

// Makes `dir` ready for a report: refuses a DIR that is "." or "..", a
// link, no folder, a folder holding files that no report wrote, or one that
// another report holds; else creates it when absent, takes its lock for the
// rest of the process, lists it and reads what the earlier report wrote. A
// refused folder is left as it was, and the refusal names the cause the
// failing call gave ("access denied", "read-only file system").
PreparedFolder PrepareReportFolder(Platform& platform, const std::string& dir);

// Writes the marker of `dir`, listing `names` as files this program wrote
// there, whole (WriteWholeFile). Raises as WriteWholeFile.
void WriteReportMarker(Platform& platform, const std::string& dir,
                       const std::vector<std::string>& names);

// The names beside a file that WriteWholeFile writes it into: ".NAME.part",
// then ".NAME.2.part" up to ".NAME.20.part". A file of such a name is a
// remnant of a report cut short when the marker lists its stem.
constexpr NameScheme kPartNames{".", ".part", ".", ".part", 20};

// Writes `content` as the file `name` inside `dir`: into a new file beside
// it first (kPartNames), then renamed into place, so a reader never sees
// half a page and a link of that name is replaced, never written through.
// A file already beside it is a remnant of a report cut short, and replaced,
// when `remnant_is_ours` (the marker lists `name`); otherwise it stays and
// another name beside is taken (".NAME.2.part", ...). Raises the error of a
// failed create, write, close or rename, after removing the file it was
// writing.
void WriteWholeFile(Platform& platform, const std::string& dir, std::string_view name,
                    std::string_view content, bool remnant_is_ours);

// Removes the file or link `name` of `dir`, which a marker listed; a folder
// of that name is left, as is what is not there. False when the entry stays
// for another reason.
bool RemoveListedFile(Platform& platform, const std::string& dir, const std::string& name);

}  // namespace sidstar

#endif  // SIDSTAR_REPORT_REPORT_FOLDER_H_
