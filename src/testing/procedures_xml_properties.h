// What must hold for the procedure XML reader whatever bytes it reads; the
// fuzz target and the replay of its corpus in the unit suite share it.
#ifndef SIDSTAR_TESTING_PROCEDURES_XML_PROPERTIES_H_
#define SIDSTAR_TESTING_PROCEDURES_XML_PROPERTIES_H_

#include <string>
#include <string_view>

namespace sidstar {

// Reads `bytes` as one document on the in-memory file system and returns
// the first property the outcome breaks, or empty: airports or a problem,
// never both; a problem is "LINE: reason" or "LINE:COLUMN: reason", its
// line within the document's lines, and a refused document adds nothing to
// what is left out; an airport's key names a source file, and of its lines
// every Id, runway, point name and coordinate is fit for a field of a
// source line, every line within the bytes a run reads, every point name a
// fix's, trimmed, every coordinate at least 8 (latitude) or 9 digits with
// a minus only before a value other than 0, no Id and runway listed twice
// with other points and no more points than an airport may have; and the
// same reader, reading the document again in pieces of 1 to 16 bytes,
// makes the same of it (of a document not well formed: refuses it as such).
std::string ProceduresXmlPropertyViolation(std::string_view bytes);

}  // namespace sidstar

#endif  // SIDSTAR_TESTING_PROCEDURES_XML_PROPERTIES_H_
