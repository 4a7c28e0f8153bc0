#include "import/source_lines.h"

namespace sidstar {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

SourceText SourceTextOf(const std::vector<ModelLine>& lines) {
  SourceText out;
  for (const ModelLine& line : lines) {
    out.text.append("P|").append(line.id).append("|").append(line.runway).append("|");
    out.text.append(kLineEnd);
    for (const ModelPoint& point : line.points) {
      out.text.append("S|").append(point.name).append("|").append(point.latitude).append("|");
      out.text.append(point.longitude).append("|").append(kLineEnd);
    }
    out.lines += 1 + line.points.size();
    out.points += line.points.size();
  }
  return out;
}

}  // namespace sidstar
