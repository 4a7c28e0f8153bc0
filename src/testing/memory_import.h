// The import run in memory, for the tests of what it makes of documents: the
// procedure XML below the folder "xml" of a platform made into a new tree
// beside it, on the same platform.
#ifndef SIDSTAR_TESTING_MEMORY_IMPORT_H_
#define SIDSTAR_TESTING_MEMORY_IMPORT_H_

#include <sstream>
#include <string>

#include "import/import.h"
#include "platform/platform.h"
#include "testing/memory_platform.h"

namespace sidstar {

// Where a test of one document keeps it.
inline constexpr char kDocumentPath[] = "xml\\KXYZ.procedures.xml";

// An import's status and what it wrote to standard output and error.
struct Imported {
  int status;
  std::string out, err;
};

// Imports every document below "xml" of `platform` into its new folder
// `dir`. A failure or an interruption passes through.
inline Imported ImportXmlFolder(Platform& platform, const std::string& dir = "out") {
  std::ostringstream out, err;
  const int status =
      ImportProcedures({platform, "xml", false, "xml"}, {platform, dir, dir}, out, err);
  return {status, out.str(), err.str()};
}

// Puts `document` at kDocumentPath of `platform` and imports it into "out".
inline Imported ImportDocument(MemoryPlatform& platform, const std::string& document) {
  platform.AddFile(kDocumentPath, document);
  return ImportXmlFolder(platform);
}

}  // namespace sidstar

#endif  // SIDSTAR_TESTING_MEMORY_IMPORT_H_
