/*
 * Looks for an Id and runway that come twice with different points, and words the refusals for
 * that and for an airport with too many points. Nothing is changed here: the caller gets indices
 * or text and decides what to do.
 */
#include "import/model_rules.h"

#include <unordered_map>

#include "text/line_layout.h"
#include "text/shown_text.h"

namespace sidstar {
namespace {

// The order of the points counts, and fields are compared as text, just as they would be written.
bool SamePoints(const ModelLine& a, const ModelLine& b) {
  if (a.points.size() != b.points.size()) return false;
  for (size_t i = 0; i < a.points.size(); ++i) {
    const ModelPoint& p = a.points[i];
    const ModelPoint& q = b.points[i];
    if (p.name != q.name || p.latitude != q.latitude || p.longitude != q.longitude) return false;
  }
  return true;
}

}  // namespace

std::optional<ListedTwice> FirstListedTwice(const std::vector<ModelLine>& lines) {
  // No field holds the separator, so it parts the two as in the header line.
  std::unordered_map<std::string, size_t> first;
  first.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto [earlier, fresh] =
        first.try_emplace(lines[i].id + kFieldSeparator[0] + lines[i].runway, i);
    // Comparing with the first line of a key is enough: each later one that passed has the same
    // points as that first line. The earliest conflict in the list ends the search.
    if (!fresh && !SamePoints(lines[earlier->second], lines[i])) {
      return ListedTwice{earlier->second, i};
    }
  }
  return std::nullopt;
}

std::string ListedTwiceText(const ModelLine& later, std::string_view earlier_place) {
  return "the procedure Id " + Quoted(later.id) + " with runway " + Quoted(later.runway) +
         " is there already, at " + std::string(earlier_place) +
         ", with other points; which one is meant?";
}

std::string TooManyPoints(uint64_t points) {
  if (points <= kMostPointsOfAnAirport) return "";
  return "the airport would have " + Counted(points, "point") + ", more than the " +
         std::to_string(kMostPointsOfAnAirport) + " that sidstar --check surveys of one";
}

}  // namespace sidstar
