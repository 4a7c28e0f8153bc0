#include "import/arinc424_lines.h"

#include "import/arinc424_coordinates.h"
#include "import/procedure_text.h"

namespace sidstar {
namespace {

using Fixes = std::vector<uint32_t>;

// Appends `more` to `line`, each fix that repeats the one before left out.
void Join(Fixes& line, const Fixes& more) {
  for (const uint32_t fix : more) {
    if (line.empty() || line.back() != fix) line.push_back(fix);
  }
}

Fixes CommonFixes(const Arinc424Procedure& procedure) {
  Fixes common;
  for (const Arinc424Route& route : procedure.routes) {
    if (route.route_class == RouteClass::kCommon) Join(common, route.fixes);
  }
  return common;
}

ModelLine LineOf(std::string id, const std::string& runway, Fixes::const_iterator begin,
                 Fixes::const_iterator end, const std::vector<ModelPoint>& points) {
  ModelLine line{std::move(id), runway, {}};
  line.points.reserve(static_cast<size_t>(end - begin));
  for (auto fix = begin; fix != end; ++fix) line.points.push_back(points[*fix]);
  return line;
}

}  // namespace

std::vector<ModelPoint> PointsOf(const FixTable& fixes) {
  std::vector<ModelPoint> points(fixes.Size());
  for (uint32_t number = 0; number < fixes.Size(); ++number) {
    const FixEntry& entry = fixes[number];
    if (entry.first_use == 0 || !entry.valid) continue;
    points[number] = {std::string(TrimSpaces(entry.key.Identifier())),
                      LatitudeField(entry.position.latitude),
                      LongitudeField(entry.position.longitude)};
  }
  return points;
}

void AppendProcedureLines(const Arinc424Procedure& procedure,
                          const std::vector<RunwayLine>& runways,
                          const std::vector<ModelPoint>& points, std::vector<ModelLine>& lines) {
  static const Fixes kNone;
  const Fixes common = CommonFixes(procedure);
  std::vector<Fixes> own(runways.size());
  for (size_t i = 0; i < runways.size(); ++i) {
    const Fixes& transition = runways[i].transition ? runways[i].transition->fixes : kNone;
    Join(own[i], procedure.star ? common : transition);
    Join(own[i], procedure.star ? transition : common);
    lines.push_back(
        LineOf(procedure.name, runways[i].runway, own[i].begin(), own[i].end(), points));
  }
  for (const Arinc424Route& route : procedure.routes) {
    if (route.route_class != RouteClass::kEnroute) continue;
    Fixes enroute;
    Join(enroute, route.fixes);
    for (size_t i = 0; i < runways.size(); ++i) {
      auto begin = enroute.cbegin();
      auto end = enroute.cend();
      if (begin != end && !own[i].empty()) {
        if (!procedure.star && *begin == own[i].back()) ++begin;
        if (procedure.star && *(end - 1) == own[i].front()) --end;
      }
      if (begin == end) continue;
      lines.push_back(
          LineOf(procedure.name + "." + route.transition, runways[i].runway, begin, end, points));
    }
  }
}

}  // namespace sidstar
