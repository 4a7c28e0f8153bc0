#include "import/source_lines.h"

#include <array>

#include "text/line_layout.h"
#include "text/shown_text.h"

namespace sidstar {
namespace {

// The writer's lead is the line's first byte and a separator.
static_assert(kLineLead == 1 + kFieldSeparator.size());

template <size_t kCount>
using LineFields = std::array<std::string_view, kCount>;

LineFields<kHeaderFieldCount> HeaderFieldsOf(std::string_view id, std::string_view runway) {
  return {id, runway};
}

LineFields<kPointFieldCount> PointFieldsOf(const ModelPoint& point) {
  return {point.name, point.latitude, point.longitude};
}

template <size_t kCount>
uint64_t LineLength(const LineFields<kCount>& fields) {
  uint64_t length = kLineLead + kCount * kFieldSeparator.size();
  for (const std::string_view field : fields) length += field.size();
  return length;
}

template <size_t kCount>
void AppendLine(std::string& out, char first_byte, const LineFields<kCount>& fields) {
  out.push_back(first_byte);
  out.append(kFieldSeparator);
  for (const std::string_view field : fields) out.append(field).append(kFieldSeparator);
}

template <size_t kCount>
std::string TooLong(std::string_view kind, char first_byte, const LineFields<kCount>& fields) {
  const uint64_t length = LineLength(fields);
  if (length <= kLineWindow) return "";
  std::string line;
  AppendLine(line, first_byte, fields);
  return "the " + std::string(kind) + " line " + Quoted(line) + " would be " +
         std::to_string(length) + " bytes; a source line holds " + std::to_string(kLineWindow);
}

}  // namespace

SourceText SourceTextOf(const std::vector<ModelLine>& lines) {
  SourceText out;
  for (const ModelLine& line : lines) {
    AppendLine(out.text, kHeaderFirstByte, HeaderFieldsOf(line.id, line.runway));
    out.text.append(kSourceLineEnd);
    for (const ModelPoint& point : line.points) {
      AppendLine(out.text, kPointFirstByte, PointFieldsOf(point));
      out.text.append(kSourceLineEnd);
    }
    out.lines += 1 + line.points.size();
    out.points += line.points.size();
  }
  return out;
}

uint64_t HeaderLineLength(std::string_view id, std::string_view runway) {
  return LineLength(HeaderFieldsOf(id, runway));
}

uint64_t PointLineLength(const ModelPoint& point) { return LineLength(PointFieldsOf(point)); }

std::string HeaderLineTooLong(std::string_view id, std::string_view runway) {
  return TooLong("header", kHeaderFirstByte, HeaderFieldsOf(id, runway));
}

std::string PointLineTooLong(const ModelPoint& point) {
  return TooLong("point", kPointFirstByte, PointFieldsOf(point));
}

}  // namespace sidstar
