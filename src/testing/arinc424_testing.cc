/*
 * Builds fixed-width ARINC 424 records for tests by laying short texts over a blank line.
 * LegRecord and FixRecord turn their structs into column lists for Arinc424Record, and
 * Arinc424Text joins finished records into a file.
 */
#include "testing/arinc424_testing.h"

#include <stdexcept>

namespace sidstar {
namespace {

constexpr size_t kRecordSize = 132;

// A one-letter kind such as "D" gets a blank subsection. The result may view `kind`, which must
// outlive it.
std::string_view Subsection(const std::string& kind) {
  return kind.size() > 1 ? std::string_view(kind).substr(1) : std::string_view(" ");
}

}  // namespace

std::string Arinc424Record(std::initializer_list<ColumnField> fields) {
  std::string record(kRecordSize, ' ');
  for (const ColumnField& field : fields) {
    // Column 0 is tested first because `column - 1` would wrap around.
    if (field.column < 1 || field.column - 1 + field.text.size() > kRecordSize) {
      throw std::out_of_range("a field past column 132");
    }
    // Replacing as many bytes as the text holds keeps the record at 132. Overlaps are not refused:
    // a later field overwrites an earlier one that runs into its columns.
    record.replace(field.column - 1, field.text.size(), field.text);
  }
  return record;
}

std::string LegRecord(const TestLeg& leg) {
  // Fields hold only views, so these one-character strings need names that last until the record
  // is built.
  const std::string type(1, leg.record_type), subsection(1, leg.subsection),
      route_type(1, leg.route_type), continuation(1, leg.continuation);
  return Arinc424Record({{1, type},
                         {2, "USA"},
                         {5, "P"},
                         {7, leg.airport},
                         {11, "K1"},
                         {13, subsection},
                         {14, leg.procedure},
                         {20, route_type},
                         {21, leg.transition},
                         {27, "010"},
                         {30, leg.fix},
                         {35, leg.icao_code},
                         {37, leg.section},
                         {39, continuation},
                         {48, leg.path}});
}

std::string FixRecord(const TestFix& fix) {
  const std::string type(1, fix.record_type), continuation(1, fix.continuation);
  const bool terminal = fix.kind == "PC" || fix.kind == "PG" || fix.kind == "PN";
  // For these kinds the subsection letter stands in column 13, after the airport, and column 6
  // stays blank; "PN" keeps both letters in columns 5 and 6.
  const bool column13 = fix.kind == "PC" || fix.kind == "PG";
  const std::string section =
      column13 ? std::string("P ") : fix.kind.substr(0, 1) + std::string(Subsection(fix.kind));
  // Exactly one of the two position pairs is filled; the empty texts leave the other blank.
  const std::string latitude = fix.dme_only ? "" : fix.latitude;
  const std::string longitude = fix.dme_only ? "" : fix.longitude;
  return Arinc424Record({{1, type},
                         {2, "USA"},
                         {5, section},
                         {7, terminal ? fix.airport : (fix.kind == "EA" ? "ENRT" : "")},
                         {13, column13 ? fix.kind.substr(1) : ""},
                         {14, fix.identifier},
                         {20, fix.kind == "PG" ? "" : fix.icao_code},
                         {22, continuation},
                         {33, latitude},
                         {42, longitude},
                         {56, fix.dme_only ? fix.latitude : ""},
                         {65, fix.dme_only ? fix.longitude : ""}});
}

std::string Arinc424Text(const std::vector<std::string>& records) {
  std::string text;
  for (const std::string& record : records) text.append(record).append("\n");
  return text;
}

}  // namespace sidstar
