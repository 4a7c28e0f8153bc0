// An ARINC 424 file (the FAA's CIFP, FAACIFP18, or any supplier's) read into
// the procedure model: the SIDs and STARs of every airport the import takes,
// as the lines of its source files. One pass through the file in chunks;
// what is held is an index of the fix records and the fixes of the legs,
// never the records themselves, and one airport's lines at a time.
#ifndef SIDSTAR_IMPORT_ARINC424_READER_H_
#define SIDSTAR_IMPORT_ARINC424_READER_H_

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "import/procedure_model.h"
#include "platform/platform.h"

namespace sidstar {

// What the summary of an import of ARINC 424 tells besides what was written.
struct Arinc424Counts {
  uint64_t records = 0;                     // every record read, headers included
  uint64_t tailored = 0;                    // tailored records (column 1 T), ignored
  uint64_t airports = 0;                    // airports taken: a SID or STAR leg imported
  std::vector<std::string> left_out;        // keys that name no source file, in order
  std::map<char, uint64_t> ignored_routes;  // route type -> routes not imported
  uint64_t approaches = 0;                  // approach procedures (airport and identifier), ignored
};

struct Arinc424Outcome {
  // Empty, or every reason the import is refused, "LINE: reason in words",
  // in order of their lines (the caller puts the file's name in front).
  std::vector<std::string> problems;
  Arinc424Counts counts;
};

// Reads the whole of `file` from its position, in chunks, and when nothing
// refuses it hands each airport taken to `take`, in order of its first leg; when something does,
// `take` is never called. Refused: a record that is not 132 printable ASCII characters (the first
// one alone: reading stops there, whatever follows, so a file without line feeds costs a chunk); an
// airport key that is a Windows device name, or two keys equal but for letter case (at the line of
// the airport's first leg); a leg whose fix is of a kind not read, in no fix record, or without a
// valid position in its first one (each distinct fix once, at the line of its first use); a runway
// transition that names no runway, an RWnnB that gives none, a runway given twice; a '|' in a name
// a line would hold. A file that gives no airport at all is not refused
// here: its caller refuses it, counts.airports being 0. Raises what the
// file's Read raises.
Arinc424Outcome ReadArinc424(File& file, const std::function<void(AirportModel&)>& take);

struct Arinc424Read {
  std::vector<AirportModel> airports;  // empty when refused
  std::vector<std::string> problems;
  Arinc424Counts counts;
};

// The same, with every airport kept: for files of a few airports (tests,
// tools); a whole cycle's lines take far more memory than the reading does.
Arinc424Read ReadArinc424(File& file);

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_ARINC424_READER_H_
