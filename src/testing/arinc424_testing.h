// ARINC 424 records for tests, built field by field at their columns, and
// the text of the source lines an import makes of a procedure model.
#ifndef SIDSTAR_TESTING_ARINC424_TESTING_H_
#define SIDSTAR_TESTING_ARINC424_TESTING_H_

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "import/procedure_model.h"

namespace sidstar {

struct ColumnField {
  size_t column;  // 1-based, where the text begins
  std::string_view text;
};

// 132 blanks with each field's text at its columns.
std::string Arinc424Record(std::initializer_list<ColumnField> fields);

// The columns of a SID or STAR leg, standard and primary unless told.
struct TestLeg {
  std::string airport = "KXYZ";
  char subsection = 'D';  // D a SID, E a STAR
  std::string procedure = "PROC1";
  char route_type = '2';
  std::string transition = "";
  std::string fix = "";  // columns 30-34, blank for a leg without one
  std::string icao_code = "K1";
  std::string section = "EA";  // section and subsection of the fix, 37-38
  std::string path = "TF";     // path and terminator, 48-49
  char continuation = '0';     // column 39
  char record_type = 'S';      // column 1
};
std::string LegRecord(const TestLeg& leg);

// The columns of a fix record of one of the kinds the import reads.
struct TestFix {
  std::string kind = "EA";      // EA, PC, D, DB, PN or PG
  std::string identifier = "";  // 14-18 (14-17 for D, DB, PN)
  std::string icao_code = "K1";
  std::string airport = "KXYZ";  // PC, PN and PG
  std::string latitude = "N40000000";
  std::string longitude = "W073000000";
  bool dme_only = false;    // D: the position in the DME's columns 56-74 instead
  char continuation = '0';  // column 22
  char record_type = 'S';
};
std::string FixRecord(const TestFix& fix);

// `records`, each followed by a line feed.
std::string Arinc424Text(const std::vector<std::string>& records);

}  // namespace sidstar

#endif  // SIDSTAR_TESTING_ARINC424_TESTING_H_
