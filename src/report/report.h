// `sidstar --report DIR`: a static review site of the source tree in the
// working directory, written into the folder DIR: index.html and one page
// per airport, self-contained and offline.
#ifndef SIDSTAR_REPORT_REPORT_H_
#define SIDSTAR_REPORT_REPORT_H_

#include <ostream>
#include <string>

#include "platform/command_dir.h"
#include "platform/platform.h"

namespace sidstar {

// Writes the site into `dir` (see PrepareReportFolder for which folders it
// takes, and for the lock it holds until the process ends) airport by
// airport, each airport's files read once and its page written before the
// next is read, so one airport's procedures, findings and changes are in
// memory at a time. With `old_tree`, the changes since that tree are
// counted in the index and listed and marked on each page, with the old
// tree's procedures drawn grey underneath, and an airport only the old tree
// has gets a page. Every airport has a page of its own, named PageName(key),
// or "KEY~2.html" (~3, ...) for the second of keys whose names the site's
// file system takes for one, and where a file that no report wrote holds
// the name or Windows takes it for a device. The files an earlier report
// listed as its own and this one does not write again are removed, nothing
// else; the marker then lists what this report wrote. A folder it refuses
// gets nothing and the notice goes to `err`, as do files that cannot be
// read. Returns 0; 1 when the folder is refused, a page cannot be written
// or removed, or a source file cannot be read.
int WriteReport(Platform& platform, const std::string& dir, std::ostream& err,
                Platform* old_tree = nullptr);

// The same with the site written into the DIR `site`, whose platform may be
// rooted elsewhere than the sources' (in the folder DIR is in).
int WriteReport(Platform& sources, const CommandDir& site, std::ostream& err,
                Platform* old_tree = nullptr);

}  // namespace sidstar

#endif  // SIDSTAR_REPORT_REPORT_H_
