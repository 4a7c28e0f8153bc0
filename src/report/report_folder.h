// The folder a review site is written into, and how its files get there:
// only inside it, never through a link, each file whole or not at all.
#ifndef SIDSTAR_REPORT_REPORT_FOLDER_H_
#define SIDSTAR_REPORT_REPORT_FOLDER_H_

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace sidstar {

// The file that marks a folder as a report sidstar wrote, which a later
// report may write over.
constexpr std::string_view kReportMarker = ".sidstar-report";

// Makes `dir` ready for a report and returns the empty text: creates it when
// absent, takes it when empty or marked, and marks it. Otherwise writes
// nothing and returns why: the folder holds files of something else, or is
// no folder, or cannot be made.
std::string PrepareReportFolder(Platform& platform, const std::string& dir);

// Writes `content` as the file `name` inside `dir`: into a new file beside
// it first, then renamed into place, so a reader never sees half a page and
// a link of that name is replaced, never written through. Raises the error
// of a failed create, write, close or rename.
void WriteWholeFile(Platform& platform, const std::string& dir, std::string_view name,
                    std::string_view content);

}  // namespace sidstar

#endif  // SIDSTAR_REPORT_REPORT_FOLDER_H_
