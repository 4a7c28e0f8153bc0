// Reads one ProceduresDB document (ICAO.procedures.xml) through expat, in
// chunks, from a file or from its bytes in memory, so the parser never holds
// it whole (one long token it does, while it finishes it): every Airport
// element it holds, as the model of its sid and star source files. Refuses a
// document that declares a DOCTYPE: no DTD, so no entity, internal or
// external, is ever expanded, and nothing is fetched.
#ifndef SIDSTAR_IMPORT_PROCEDURES_XML_H_
#define SIDSTAR_IMPORT_PROCEDURES_XML_H_

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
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
  ImportLeftOut left_out;              // what the document leaves out; nothing when refused
  // Empty for a document the import takes; else where and why it is refused:
  // "LINE:COLUMN: <expat's reason>" when it is not well formed, "LINE: ..."
  // for what the source format cannot carry or the import refuses.
  std::string problem;
};

// What reads documents, one at a time, on one thread at a time.
class DocumentParser {
 public:
  virtual ~DocumentParser() = default;

  // Reads the document whose first bytes are `head` and whose others those
  // of `rest` from its position to its end, or to its first problem. Raises
  // what reading the file raises.
  virtual DocumentRead Read(std::string_view head, File& rest) = 0;

  // Reads the document of `bytes`, all of it when `whole`. Else they are
  // the bytes read of a document before a read failed: the result has a
  // problem when they show one, and is empty otherwise. Makes no platform
  // call.
  virtual DocumentRead Read(std::string_view bytes, bool whole) = 0;
};

class ProceduresXmlReader : public DocumentParser {
 public:
  ProceduresXmlReader();
  ~ProceduresXmlReader() override;
  ProceduresXmlReader(const ProceduresXmlReader&) = delete;
  ProceduresXmlReader& operator=(const ProceduresXmlReader&) = delete;

  DocumentRead Read(std::string_view head, File& rest) override;
  DocumentRead Read(std::string_view bytes, bool whole) override;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_PROCEDURES_XML_H_
