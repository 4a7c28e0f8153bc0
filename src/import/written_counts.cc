/*
 * Prints an import's totals as four lines of text, adding up the sid and star files for the first.
 */
#include "import/written_counts.h"

namespace sidstar {

void PrintWrittenCounts(std::ostream& out, const WrittenCounts& written) {
  out << "source files written: " << written.sid_files + written.star_files << " (sid "
      << written.sid_files << ", star " << written.star_files << ")\n"
      << "SID lines: " << written.sid_lines << "\n"
      << "STAR lines: " << written.star_lines << "\n"
      << "points: " << written.points << "\n";
}

}  // namespace sidstar
