// The text of a source file as the import writes it, whatever format the
// procedures were read from: the one writer of header and point lines, and
// the rule that keeps every line within the bytes the run reads of it.
#ifndef SIDSTAR_IMPORT_SOURCE_LINES_H_
#define SIDSTAR_IMPORT_SOURCE_LINES_H_

#include <cstdint>
#include <string>
#include <string_view>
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
// point lines "S|name|latitude|longitude|", in the layout of
// text/line_layout.h.
SourceText SourceTextOf(const std::vector<ModelLine>& lines);

// The bytes of a header line of `id` and `runway`, and of the point line
// of `point`, before their line end.
uint64_t HeaderLineLength(std::string_view id, std::string_view runway);
uint64_t PointLineLength(const ModelPoint& point);

// Why the run would not read the line in full, in words ("the header line
// \"P|...|\" would be 118 bytes; a source line holds 102"), or empty when
// the line lies within kLineWindow: the run cuts fields from those bytes
// only, so of a longer line the fields past them would come out empty.
std::string HeaderLineTooLong(std::string_view id, std::string_view runway);
std::string PointLineTooLong(const ModelPoint& point);

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_SOURCE_LINES_H_
