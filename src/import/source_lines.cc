#include "import/source_lines.h"

#include "text/shown_text.h"

namespace sidstar {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// The separators around a header line's two fields and a point line's three,
// with the line's first byte.
constexpr uint64_t kHeaderLineFrame = 4;
constexpr uint64_t kPointLineFrame = 5;

void AppendHeaderLine(std::string& out, std::string_view id, std::string_view runway) {
  out.append("P|").append(id).append("|").append(runway).append("|");
}

void AppendPointLine(std::string& out, const ModelPoint& point) {
  out.append("S|").append(point.name).append("|").append(point.latitude).append("|");
  out.append(point.longitude).append("|");
}

std::string TooLong(std::string_view kind, const std::string& line) {
  return "the " + std::string(kind) + " line " + Quoted(line) + " would be " +
         std::to_string(line.size()) + " bytes; a source line holds " +
         std::to_string(kSourceLineWindow);
}

}  // namespace

SourceText SourceTextOf(const std::vector<ModelLine>& lines) {
  SourceText out;
  for (const ModelLine& line : lines) {
    AppendHeaderLine(out.text, line.id, line.runway);
    out.text.append(kLineEnd);
    for (const ModelPoint& point : line.points) {
      AppendPointLine(out.text, point);
      out.text.append(kLineEnd);
    }
    out.lines += 1 + line.points.size();
    out.points += line.points.size();
  }
  return out;
}

uint64_t HeaderLineLength(std::string_view id, std::string_view runway) {
  return kHeaderLineFrame + id.size() + runway.size();
}

uint64_t PointLineLength(const ModelPoint& point) {
  return kPointLineFrame + point.name.size() + point.latitude.size() + point.longitude.size();
}

std::string HeaderLineTooLong(std::string_view id, std::string_view runway) {
  if (HeaderLineLength(id, runway) <= kSourceLineWindow) return "";
  std::string line;
  AppendHeaderLine(line, id, runway);
  return TooLong("header", line);
}

std::string PointLineTooLong(const ModelPoint& point) {
  if (PointLineLength(point) <= kSourceLineWindow) return "";
  std::string line;
  AppendPointLine(line, point);
  return TooLong("point", line);
}

}  // namespace sidstar
