// The text of a source file as the import writes it, whatever format the
// procedures were read from: the one writer of header and point lines.
#ifndef SIDSTAR_IMPORT_SOURCE_LINES_H_
#define SIDSTAR_IMPORT_SOURCE_LINES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "import/procedure_model.h"

namespace sidstar {

// Lines of a source file and what they count.
struct SourceText {
  std::string text;  // lines ending CR LF
  uint64_t lines = 0;
  uint64_t points = 0;
};

// `lines` in their order, each header line "P|id|runway|" followed by its
// point lines "S|name|latitude|longitude|".
SourceText SourceTextOf(const std::vector<ModelLine>& lines);

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_SOURCE_LINES_H_
