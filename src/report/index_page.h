// The review site's index: every airport with its counts, sortable and
// filterable, the totals, and links to the airport pages.
#ifndef SIDSTAR_REPORT_INDEX_PAGE_H_
#define SIDSTAR_REPORT_INDEX_PAGE_H_

#include <ostream>
#include <vector>

#include "report/airport_page.h"

namespace sidstar {

// With `changes`, a column of each airport's changes since the older tree.
// The keys read by `read`.
void WriteIndexPage(std::ostream& out, const std::vector<AirportSummary>& airports, bool changes,
                    const TextReading& read);

}  // namespace sidstar

#endif  // SIDSTAR_REPORT_INDEX_PAGE_H_
