/*
 * Prints the counts of an import as lines of text in a fixed order. The two lists in brackets,
 * airports left out and routes ignored by type, are built as strings beforehand; each is empty
 * when it has nothing to list, so its line then ends at the count.
 */
#include "import/arinc424_summary.h"

#include <string>

#include "import/procedure_text.h"

namespace sidstar {
namespace {

// " (50F, 1N7, and 3 more)", or nothing when no airport was left out.
std::string LeftOutKeys(const std::vector<std::string>& keys) {
  std::string shown;
  for (size_t i = 0; i < keys.size() && i < kLeftOutKeysShown; ++i) {
    shown += (shown.empty() ? " (" : ", ") + std::string(TrimSpaces(keys[i]));
  }
  // With 12 keys the loop shows 10 and this adds ", and 2 more".
  if (keys.size() > kLeftOutKeysShown) {
    shown += ", and " + std::to_string(keys.size() - kLeftOutKeysShown) + " more";
  }
  return shown.empty() ? shown : shown + ")";
}

// " (0 3, T 1)": the routes ignored of each type.
std::string RoutesByType(const std::map<char, uint64_t>& routes, uint64_t& total) {
  // Adds to `total` without resetting it, so the caller starts it at 0. The map's order puts type
  // 0 before T.
  std::string shown;
  for (const auto& [type, count] : routes) {
    total += count;
    shown += (shown.empty() ? " (" : ", ") + std::string(1, type) + " " + std::to_string(count);
  }
  return shown.empty() ? shown : shown + ")";
}

}  // namespace

void PrintArinc424Summary(std::ostream& out, std::string_view target_shown,
                          const Arinc424Counts& counts, const WrittenCounts& written) {
  uint64_t ignored = 0;
  // Runs before the printing because it also fills `ignored`, which is printed ahead of the list.
  const std::string by_type = RoutesByType(counts.ignored_routes, ignored);
  out << "imported into " << target_shown << "\n"
      << "records read: " << counts.records << "\n"
      << "tailored records ignored: " << counts.tailored << "\n"
      << "airports: " << counts.airports << "\n";
  PrintWrittenCounts(out, written);
  out << "airports left out: " << counts.left_out.size() << LeftOutKeys(counts.left_out) << "\n"
      << "routes ignored: " << ignored << by_type << "\n"
      << "approaches ignored: " << counts.approaches << "\n";
}

}  // namespace sidstar
