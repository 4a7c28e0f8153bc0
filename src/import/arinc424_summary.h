// The summary that an import of ARINC 424 prints on success, in the form of
// the import of procedure XML: what was read, what was written, and what
// was left out or ignored and why.
#ifndef SIDSTAR_IMPORT_ARINC424_SUMMARY_H_
#define SIDSTAR_IMPORT_ARINC424_SUMMARY_H_

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>

#include "import/arinc424_reader.h"
#include "import/written_counts.h"

namespace sidstar {

// How many keys of airports left out the summary names; the rest are counted.
constexpr size_t kLeftOutKeysShown = 10;

// Prints to `out`, one line each: "imported into DIR", the records read, the
// tailored records ignored, the airports, the source files written (sid and
// star), the SID and STAR lines, the points, the airports left out with the
// first kLeftOutKeysShown keys (trimmed of spaces: "50F"), the routes
// ignored by route type ("0 3") and the approaches ignored.
void PrintArinc424Summary(std::ostream& out, std::string_view target_shown,
                          const Arinc424Counts& counts, const WrittenCounts& written);

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_ARINC424_SUMMARY_H_
