// sidstar --import SOURCE DIR: the procedure XML that open flight simulators
// read (one ICAO.procedures.xml per airport) made into a new tree of sources,
// DIR\sid\KEY.txt and DIR\star\KEY.txt, all or nothing.
#ifndef SIDSTAR_IMPORT_IMPORT_H_
#define SIDSTAR_IMPORT_IMPORT_H_

#include <ostream>
#include <string>

#include "platform/command_dir.h"
#include "platform/platform.h"

namespace sidstar {

// Where the documents are read from.
struct ImportSource {
  Platform& platform;
  // One document's path, or a folder's ("" for the platform's root) that is
  // searched through all its subfolders.
  std::string path;
  bool is_file = false;
  std::string shown;  // SOURCE as the user gave it, to name files by
  // Threads that parse documents while the caller's thread reads them: 0
  // for one for each processor, up to four; 1 for none (the caller's reads
  // and parses one document after another). Whatever the number, all is
  // read, said and written in the same order.
  unsigned parse_threads = 0;
};

// How many refused documents are named before the rest are only counted.
constexpr int kRefusalsShown = 10;

// Reads every document of `source` and, when all of them can be imported,
// makes the folder `target`, a new folder's name in its platform's own
// folder, and prints a summary to `out`: status 0.
// When one cannot (not well formed, a DOCTYPE, what the source format
// cannot carry, an airport twice), names the first few on `err`, each with
// its line, and writes nothing: status 1; likewise for a DIR that exists
// or is a link, and for a SOURCE without documents. Raises an Exception
// that names the file and says the cause in words when a file cannot be
// read or written, after removing all it wrote; an interruption passes
// through, likewise after.
int ImportProcedures(const ImportSource& source, const CommandDir& target, std::ostream& out,
                     std::ostream& err);

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_IMPORT_H_
