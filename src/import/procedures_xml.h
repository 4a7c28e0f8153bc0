// Reads one ProceduresDB document (ICAO.procedures.xml) through expat, in
// chunks, so a file never sits in memory whole (one long token is, while
// expat finishes it): every Airport element it holds, as the model of its
// sid and star source files. Refuses a document that declares a DOCTYPE: no
// DTD, so no entity, internal or external, is ever expanded, and nothing is
// fetched.
#ifndef SIDSTAR_IMPORT_PROCEDURES_XML_H_
#define SIDSTAR_IMPORT_PROCEDURES_XML_H_

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "import/procedure_model.h"
#include "platform/platform.h"

namespace sidstar {

// What the import leaves out, counted over the documents read.
struct ImportLeftOut {
  std::map<std::string, uint64_t> waypoints_by_type;  // "" for a waypoint without a Type
  uint64_t approaches = 0;
  uint64_t other_elements = 0;  // in a document or an airport, besides the above
};

struct DocumentRead {
  std::vector<AirportModel> airports;  // in document order; none when refused
  // Empty for a document the import takes; else where and why it is refused:
  // "LINE:COLUMN: <expat's reason>" when it is not well formed, "LINE: ..."
  // for what the source format cannot carry or the import refuses.
  std::string problem;
};

class ProceduresXmlReader {
 public:
  ProceduresXmlReader();
  ~ProceduresXmlReader();
  ProceduresXmlReader(const ProceduresXmlReader&) = delete;
  ProceduresXmlReader& operator=(const ProceduresXmlReader&) = delete;

  // Reads the document in `file` from its position to its end, or to its
  // first problem. What it leaves out is added to `left_out` only when the
  // document is taken. Raises what reading the file raises.
  DocumentRead Read(File& file, ImportLeftOut& left_out);

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_PROCEDURES_XML_H_
