/*
 * Runs the ARINC 424 reader on the given bytes and checks its outcome against an independent cut
 * of the same bytes. If any piece is no record, only the single refusal at that line is checked.
 * Otherwise the record count, the order of the problems and the source text made from each airport
 * follow. Each helper ending in Violation returns the first breach as a message, and an empty
 * string means that its rule held.
 */
#include "testing/arinc424_properties.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "import/arinc424_reader.h"
#include "import/procedure_text.h"
#include "import/source_lines.h"
#include "platform/path_rules.h"
#include "testing/arinc424_testing.h"
#include "testing/memory_tree.h"

namespace sidstar {
namespace {

constexpr size_t kLineLimit = 102;

// The pieces of `bytes` as the records rule cuts them, without looking at them.
std::vector<std::string_view> Pieces(std::string_view bytes) {
  // The views point into the caller's bytes. "A\r\nB\n" gives "A" and "B", "\n\n" gives two empty
  // pieces, and empty input gives none.
  std::vector<std::string_view> pieces;
  while (!bytes.empty()) {
    const size_t feed = bytes.find('\n');
    std::string_view piece = bytes.substr(0, feed);
    // A carriage return goes only when a line feed follows it; at the end of an unterminated last
    // piece it stays and makes that piece faulty.
    if (feed != std::string_view::npos && piece.ends_with('\r')) piece.remove_suffix(1);
    pieces.push_back(piece);
    if (feed == std::string_view::npos) break;
    bytes.remove_prefix(feed + 1);
  }
  return pieces;
}

bool IsRecord(std::string_view piece) {
  // Bytes above 126 fail whether char is signed or not: as negative values they fall below 32.
  return piece.size() == 132 &&
         std::all_of(piece.begin(), piece.end(), [](char c) { return c >= 32 && c <= 126; });
}

// The 1-based line of the first piece that is no record, or 0.
uint64_t FirstFaultyPiece(const std::vector<std::string_view>& pieces) {
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (!IsRecord(pieces[i])) return i + 1;
  }
  return 0;
}

std::string ProblemsViolation(const std::vector<std::string>& problems) {
  uint64_t previous = 0;
  for (const std::string& problem : problems) {
    const size_t colon = problem.find(": ");
    // The first character that is no digit must be the colon itself, so "12: x" passes and "1a: x"
    // does not.
    if (colon == std::string::npos || colon == 0 ||
        problem.find_first_not_of("0123456789") != colon) {
      return "a problem without its line: " + problem;
    }
    const uint64_t line = std::strtoull(problem.c_str(), nullptr, 10);
    // Equal neighbours pass, since one line may have several problems.
    if (line == 0 || line < previous) return "problems out of the order of their lines";
    previous = line;
  }
  return "";
}

// `digits` is a minimum that leaves out the sign, and `most` is in millionths of a degree:
// "-90000000" passes as a latitude, "90000001" does not. A number too long for strtoll saturates
// and so exceeds `most`.
bool IsCoordinate(std::string_view field, size_t digits, long long most) {
  if (field.starts_with('-')) field.remove_prefix(1);
  if (field.size() < digits || field.find_first_not_of("0123456789") != std::string_view::npos) {
    return false;
  }
  return std::strtoll(std::string(field).c_str(), nullptr, 10) <= most;
}

std::string LineViolation(std::string_view line) {
  if (line.size() > kLineLimit) return "a line of " + std::to_string(line.size()) + " bytes";
  const size_t bars = static_cast<size_t>(std::count(line.begin(), line.end(), '|'));
  if (line.starts_with("P|"))
    return bars == 3 && line.ends_with('|') ? "" : "a header line of other fields";
  if (!line.starts_with("S|") || bars != 4 || !line.ends_with('|'))
    return "a point line of other fields";
  // The bar count above guarantees that both searches succeed. In "S|ALPHA|40000000|-100000000|"
  // latitude starts at 8 and longitude at 17; an empty name puts latitude at 3.
  const size_t latitude = line.find('|', 2) + 1;
  const size_t longitude = line.find('|', latitude) + 1;
  if (latitude == 3) return "a point without a name";
  if (!IsCoordinate(line.substr(latitude, longitude - latitude - 1), 8, 90000000) ||
      !IsCoordinate(line.substr(longitude, line.size() - longitude - 1), 9, 180000000)) {
    return "a point's coordinates are not in range: " + std::string(line);
  }
  return "";
}

std::string AirportsViolation(const std::vector<AirportModel>& airports) {
  std::set<std::string> folded;
  for (const AirportModel& airport : airports) {
    if (!IsAirportKey(airport.key) || IsWindowsDeviceName(airport.key)) {
      return "the airport key " + airport.key + " names no source file";
    }
    if (!folded.insert(Folded(airport.key)).second) return "two keys of one name: " + airport.key;
    for (const std::vector<ModelLine>* lines : {&airport.sid, &airport.star}) {
      const std::string source = SourceTextOf(*lines).text;
      for (std::string_view rest = source; !rest.empty();) {
        const size_t end = rest.find("\r\n");
        if (end == std::string_view::npos) return "a line without CR LF";
        if (std::string violation = LineViolation(rest.substr(0, end)); !violation.empty()) {
          return violation;
        }
        rest.remove_prefix(end + 2);
      }
    }
  }
  return "";
}

}  // namespace

std::string Arinc424PropertyViolation(std::string_view bytes) {
  MemoryTree tree;
  tree.AddFile("f", std::string(bytes));
  std::unique_ptr<File> file = tree.OpenForReading("f");
  const Arinc424Read read = ReadArinc424(*file);
  if (!read.airports.empty() && !read.problems.empty()) return "both airports and problems";
  const std::vector<std::string_view> pieces = Pieces(bytes);
  if (const uint64_t faulty = FirstFaultyPiece(pieces); faulty != 0) {
    if (read.problems.size() != 1 || !read.problems[0].starts_with(std::to_string(faulty) + ": ")) {
      return "line " + std::to_string(faulty) + " is no record, but the reader says otherwise";
    }
    return "";
  }
  if (read.counts.records != pieces.size()) return "records counted are not the pieces";
  if (std::string violation = ProblemsViolation(read.problems); !violation.empty()) {
    return violation;
  }
  return AirportsViolation(read.airports);
}

}  // namespace sidstar
