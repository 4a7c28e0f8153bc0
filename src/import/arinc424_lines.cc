/*
 * Turns the fix numbers of a procedure's routes into model lines: one for each runway, then one
 * for each enroute transition and runway. Joining and dropping repeats is done on the numbers, and
 * LineOf looks up the points last. PointsOf therefore has to run after the fix records are entered
 * into the table. Point vectors circulate: LineOf takes them from the scratch, and KeepPoints puts
 * them back once the lines are used.
 */
#include "import/arinc424_lines.h"

#include "import/arinc424_coordinates.h"
#include "import/procedure_text.h"

namespace sidstar {
namespace {

using Fixes = std::vector<uint32_t>;

// Appends `more` to `line`, each fix that repeats the one before left out.
void Join(Fixes& line, const Fixes& more) {
  line.reserve(line.size() + more.size());
  for (const uint32_t fix : more) {
    // Looks only at the last fix kept, so it also works across the seam of two routes: 4 7 joined
    // with 7 9 gives 4 7 9. A fix that comes back later, as in 4 7 4, stays.
    if (line.empty() || line.back() != fix) line.push_back(fix);
  }
}

void CommonFixes(const Arinc424Procedure& procedure, Fixes& common) {
  common.clear();
  for (const Arinc424Route& route : procedure.routes) {
    if (route.route_class == RouteClass::kCommon) Join(common, route.fixes);
  }
}

ModelLine LineOf(std::string id, const std::string& runway, Fixes::const_iterator begin,
                 Fixes::const_iterator end, const std::vector<ModelPoint>& points,
                 LineScratch& scratch) {
  ModelLine line{std::move(id), runway, {}};
  // A vector from the scratch is empty but still has its capacity, so the reserve below often
  // allocates nothing.
  if (!scratch.points.empty()) {
    line.points = std::move(scratch.points.back());
    scratch.points.pop_back();
  }
  line.points.reserve(static_cast<size_t>(end - begin));
  for (auto fix = begin; fix != end; ++fix) line.points.push_back(points[*fix]);
  return line;
}

}  // namespace

std::vector<ModelPoint> PointsOf(const FixTable& fixes) {
  std::vector<ModelPoint> points(fixes.Size());
  for (uint32_t number = 0; number < fixes.Size(); ++number) {
    const FixEntry& entry = fixes[number];
    // A runway that was only asked about has first_use 0. Its point stays empty but keeps its
    // place, so a fix number indexes the result directly.
    if (entry.first_use == 0 || !entry.valid) continue;
    points[number] = {std::string(TrimSpaces(entry.key.Identifier())),
                      LatitudeField(entry.position.latitude),
                      LongitudeField(entry.position.longitude)};
  }
  return points;
}

void KeepPoints(std::vector<ModelLine>& lines, LineScratch& scratch) {
  for (ModelLine& line : lines) {
    line.points.clear();
    scratch.points.push_back(std::move(line.points));
  }
}

void AppendProcedureLines(const Arinc424Procedure& procedure,
                          const std::vector<RunwayLine>& runways,
                          const std::vector<ModelPoint>& points, std::vector<ModelLine>& lines,
                          LineScratch& scratch) {
  static const Fixes kNone;
  const Fixes& common = scratch.common;
  CommonFixes(procedure, scratch.common);
  // Grown, never shrunk: an element dropped would take its storage along.
  if (scratch.own.size() < runways.size()) scratch.own.resize(runways.size());
  std::vector<Fixes>& own = scratch.own;
  for (size_t i = 0; i < runways.size(); ++i) {
    const Fixes& transition = runways[i].transition ? runways[i].transition->fixes : kNone;
    own[i].clear();
    // The order of flight: a SID with transition 3 5 and common 5 8 gives 3 5 8, a STAR with
    // common 5 8 and transition 8 9 gives 5 8 9. The result stays in own[i] for the enroute lines
    // below.
    Join(own[i], procedure.star ? common : transition);
    Join(own[i], procedure.star ? transition : common);
    lines.push_back(
        LineOf(procedure.name, runways[i].runway, own[i].begin(), own[i].end(), points, scratch));
  }
  for (const Arinc424Route& route : procedure.routes) {
    if (route.route_class != RouteClass::kEnroute) continue;
    Fixes& enroute = scratch.enroute;
    enroute.clear();
    Join(enroute, route.fixes);
    for (size_t i = 0; i < runways.size(); ++i) {
      // Set anew for each runway, since the lines of two runways may meet the transition at
      // different fixes.
      auto begin = enroute.cbegin();
      auto end = enroute.cend();
      if (begin != end && !own[i].empty()) {
        // With a SID's runway line ending at 8, the transition 8 12 gives 12, and the transition 8
        // alone gives no line.
        if (!procedure.star && *begin == own[i].back()) ++begin;
        if (procedure.star && *(end - 1) == own[i].front()) --end;
      }
      if (begin == end) continue;
      lines.push_back(LineOf(procedure.name + "." + route.transition, runways[i].runway, begin, end,
                             points, scratch));
    }
  }
}

}  // namespace sidstar
