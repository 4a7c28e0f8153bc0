/*
 * Works out a procedure's header lines in up to two passes over its routes: the runway transitions
 * first, and the common routes only when there are no such transitions. Both passes turn a route's
 * name into runways with RunwaysNamed and append them through AddRunways, which also keeps a
 * runway from being listed twice. Problems are collected and do not stop the work, so the lines
 * returned mean something only if no problem was added. The lines point into the procedure's
 * routes, so the procedure must outlive them.
 */
#include "import/arinc424_runways.h"

#include <algorithm>

#include "import/procedure_text.h"

namespace sidstar {
namespace {

// This order is the order in which an RWnnB gives its runways. B is not among the sides, as it
// stands for several of them.
constexpr std::string_view kSides = "LCR";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// RWnn, then at most one more character.
bool IsNumbered(std::string_view transition) {
  // The length is tested first, so characters 2 and 3 exist when they are read. A fifth character
  // is not looked at: RW04X passes here and is turned down by RunwaysNamed.
  return (transition.size() == 4 || transition.size() == 5) && transition.starts_with("RW") &&
         IsDigit(transition[2]) && IsDigit(transition[3]);
}

// Words such as "the runway transition RW04B of the SID ..." for the start of a problem. Every
// class but kCommon is called a runway transition, which holds because callers pass routes of
// these two classes only.
std::string TransitionInWords(const Arinc424Airport& airport, const Arinc424Procedure& procedure,
                              const Arinc424Route& route) {
  return "the " +
         std::string(route.route_class == RouteClass::kCommon ? "common route "
                                                              : "runway transition ") +
         route.transition + " of the " + (procedure.star ? "STAR " : "SID ") + procedure.name +
         " of " + airport.key;
}

// "04L, 04C or 04R": the runways an RWnnB stands for.
std::string SidesInWords(std::string_view transition) {
  // Needs a name of the form RWnnB. AddRunways calls it only when a name gave an empty list, which
  // no other form does.
  const std::string number(transition.substr(2, 2));
  return number + "L, " + number + "C or " + number + "R";
}

// Compares whole names, so 04 and 04L count as two different runways.
bool Holds(const std::vector<RunwayLine>& lines, std::string_view runway) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const RunwayLine& line) { return line.runway == runway; });
}

// Adds the runways that `route` names to `lines`, each once; with
// `refuse_again`, a runway given again is a problem.
void AddRunways(const Arinc424Airport& airport, const Arinc424Procedure& procedure,
                const Arinc424Route& route, const NamedRunways& named, bool refuse_again,
                std::vector<RunwayLine>& lines, std::vector<Arinc424Problem>& problems) {
  if (named.runways.empty()) {
    problems.push_back({route.line, TransitionInWords(airport, procedure, route) +
                                        " stands for the runways " +
                                        SidesInWords(route.transition) + ", and " + airport.key +
                                        " has no runway record of any of them"});
  }
  // A line from a common route gets a null transition, because the route only lends its name and
  // is no runway transition.
  const bool own = route.route_class == RouteClass::kRunwayTransition;
  for (const std::string& runway : named.runways) {
    // The first route to give a runway keeps it. If the airport has 04L and 04R, RW04B followed by
    // RW04L gives two lines and a problem for the second 04L; among common routes the repeat is
    // passed over silently.
    if (!Holds(lines, runway)) {
      lines.push_back({runway, own ? &route : nullptr});
    } else if (refuse_again) {
      problems.push_back({route.line, TransitionInWords(airport, procedure, route) +
                                          " gives the runway " + runway +
                                          ", which an earlier runway transition gives"});
    }
  }
}

}  // namespace

NamedRunways RunwaysNamed(std::string_view transition, const HasRunway& has_runway) {
  if (transition == kAllRunways) return {true, {std::string(kAllRunways)}};
  if (!IsNumbered(transition)) return {};
  const std::string number(transition.substr(2, 2));
  // A bare number or a single side is taken as written, without asking `has_runway`; only RWnnB
  // depends on the airport's records.
  if (transition.size() == 4) return {true, {number}};
  const char side = transition[4];
  if (kSides.find(side) != std::string_view::npos) return {true, {number + side}};
  if (side != 'B') return {};
  // True even if the list stays empty, which lets AddRunways tell an RWnnB without runways at this
  // airport from a name that is no runway at all.
  NamedRunways named{true, {}};
  for (std::string& runway : SidesOf(transition)) {
    if (has_runway(runway)) named.runways.push_back(std::move(runway));
  }
  return named;
}

std::vector<std::string> SidesOf(std::string_view transition) {
  if (!IsNumbered(transition) || transition.size() != 5 || transition[4] != 'B') return {};
  std::vector<std::string> sides;
  for (const char side : kSides) sides.push_back(std::string(transition.substr(2, 2)) + side);
  return sides;
}

std::vector<RunwayLine> RunwayLinesOf(const Arinc424Airport& airport,
                                      const Arinc424Procedure& procedure,
                                      const HasRunway& has_runway,
                                      std::vector<Arinc424Problem>& problems) {
  std::vector<RunwayLine> lines;
  bool transitions = false;
  for (const Arinc424Route& route : procedure.routes) {
    if (route.route_class != RouteClass::kRunwayTransition) continue;
    // Set before the name is checked, so a procedure whose only runway transition is misnamed does
    // not fall back to its common routes.
    transitions = true;
    const NamedRunways named = RunwaysNamed(route.transition, has_runway);
    if (!named.names_runways) {
      problems.push_back({route.line, TransitionInWords(airport, procedure, route) +
                                          " names no runway (RWnn, RWnnL, RWnnC, RWnnR, "
                                          "RWnnB or ALL)"});
      continue;
    }
    AddRunways(airport, procedure, route, named, true, lines, problems);
  }
  if (transitions) return lines;
  for (const Arinc424Route& route : procedure.routes) {
    if (route.route_class != RouteClass::kCommon || route.transition == kAllRunways) continue;
    const NamedRunways named = RunwaysNamed(route.transition, has_runway);
    // A common route may have a name that is no runway; it is skipped without a problem.
    if (named.names_runways) AddRunways(airport, procedure, route, named, false, lines, problems);
  }
  // Also reached when the common routes were RWnnB without a runway at the airport; the problem is
  // then already in the list.
  if (lines.empty()) lines.push_back({std::string(kAllRunways), nullptr});
  return lines;
}

}  // namespace sidstar
