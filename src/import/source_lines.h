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

// The run cuts fields from the first 102 bytes of a line only (the line
// format's kLineWindow, which this layer cannot see; a test of the program
// holds the two equal): of a longer line, the fields past them come out
// empty.
constexpr uint64_t kSourceLineWindow = 102;

// Lines of a source file and what they count.
struct SourceText {
  std::string text;  // lines ending CR LF
  uint64_t lines = 0;
  uint64_t points = 0;
};

// `lines` in their order, each header line "P|id|runway|" followed by its
// point lines "S|name|latitude|longitude|".
SourceText SourceTextOf(const std::vector<ModelLine>& lines);

// The bytes of a header line of `id` and `runway`, and of the point line
// of `point`, before their line end.
uint64_t HeaderLineLength(std::string_view id, std::string_view runway);
uint64_t PointLineLength(const ModelPoint& point);

// Why the run would not read the line in full, in words ("the header line
// \"P|...|\" would be 118 bytes; a source line holds 102"), or empty when
// the line lies within kSourceLineWindow.
std::string HeaderLineTooLong(std::string_view id, std::string_view runway);
std::string PointLineTooLong(const ModelPoint& point);

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_SOURCE_LINES_H_
