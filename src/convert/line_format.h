// How procedure source lines are read: which lines carry procedures and
// points, and how their fields are cut, in the layout of text/line_layout.h.
// The conversion and the check both cut lines here, so the check tells
// exactly what the conversion will make.
#ifndef SIDSTAR_CONVERT_LINE_FORMAT_H_
#define SIDSTAR_CONVERT_LINE_FORMAT_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/line_layout.h"
#include "text/text.h"

namespace sidstar {

enum class LineKind { kHeader, kPoint, kOther };

// Lines are kept with at least this many readable bytes after them, so that
// a field cut from one can be copied in one move, reaching past its end.
constexpr size_t kFieldSlack = 16;
// A point line whose name is exactly this one blank carries no point.
constexpr std::string_view kDroppedPointName = " ";

// Every line is sorted, so this is TextCopy(line, 1, 1) reduced to what it
// gives here.
inline LineKind KindOfLine(std::string_view line) {
  if (line.empty()) return LineKind::kOther;
  if (line[0] == kHeaderFirstByte) return LineKind::kHeader;
  if (line[0] == kPointFirstByte) return LineKind::kPoint;
  return LineKind::kOther;
}

// The part of a header or point line that fields are cut from: the second
// byte is never looked at, and whatever lies past kLineWindow is ignored.
inline std::string_view FieldWindow(std::string_view line) {
  return TextCopy(line, kLineLead + 1, kFieldWindow);
}

struct Field {
  std::string_view text;
  bool separated;  // false: its "|" was missing, so the text is empty
};

// Cuts the next field off the front of `remainder`. A missing separator gives
// an empty field and leaves the remainder as it was, so every later field of
// the line is empty too.
inline Field CutField(std::string_view& remainder) {
  const int32_t p = TextPos(kFieldSeparator, remainder);
  const std::string_view text = TextCopy(remainder, 1, p - 1);
  remainder = TextCopy(remainder, p + 1, kFieldWindow);
  return Field{text, p != 0};
}

// Cuts fields one after another from a line's field window, as CutField does.
class WindowFields {
 public:
  explicit WindowFields(std::string_view line) : remainder_(FieldWindow(line)) {}
  std::string_view Next() { return CutField(remainder_).text; }

 private:
  std::string_view remainder_;
};

// The fields of a procedure header line, in their order.
struct HeaderFields {
  std::string_view id;
  std::string_view runway;
};
// The fields of a point line, in their order.
struct PointFields {
  std::string_view name;
  std::string_view latitude;
  std::string_view longitude;
};

// The one statement of the field order, for any cutter with Next():
// WindowFields here, the marks-based cutter of the conversion elsewhere.
template <typename Cutter>
HeaderFields CutHeaderFields(Cutter&& fields) {
  HeaderFields header;
  header.id = fields.Next();
  header.runway = fields.Next();
  return header;
}
template <typename Cutter>
PointFields CutPointFields(Cutter&& fields) {
  PointFields point;
  point.name = fields.Next();
  point.latitude = fields.Next();
  point.longitude = fields.Next();
  return point;
}
inline HeaderFields CutHeaderFields(std::string_view line) {
  return CutHeaderFields(WindowFields(line));
}
inline PointFields CutPointFields(std::string_view line) {
  return CutPointFields(WindowFields(line));
}

}  // namespace sidstar

#endif  // SIDSTAR_CONVERT_LINE_FORMAT_H_
