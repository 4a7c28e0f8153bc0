// The runways of a procedure, from the names of its runway transitions
// (RW04L, RW04B, ALL) or, without any, of its common routes: which line
// P|PROC|R| each runway gets, and what refuses the import.
#ifndef SIDSTAR_IMPORT_ARINC424_RUNWAYS_H_
#define SIDSTAR_IMPORT_ARINC424_RUNWAYS_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "import/arinc424_procedures.h"

namespace sidstar {

// A refusal and the line it names.
struct Arinc424Problem {
  uint64_t line = 0;
  std::string reason;
};

// Whether the airport's runway records hold the runway ("04L").
using HasRunway = std::function<bool(std::string_view runway)>;

// What a transition's name gives.
struct NamedRunways {
  bool names_runways = false;        // RWnn, RWnnL, RWnnC, RWnnR, RWnnB or ALL
  std::vector<std::string> runways;  // empty for an RWnnB the airport lacks
};

// RWnn and RWnnL, C, R give nn, nnL, ...; RWnnB each of nnL, nnC, nnR, in
// that order, that `has_runway` holds; ALL gives ALL; anything else no runway.
NamedRunways RunwaysNamed(std::string_view transition, const HasRunway& has_runway);

// The runways nnL, nnC and nnR that the transition RWnnB stands for,
// whichever the airport has; none for any other name.
std::vector<std::string> SidesOf(std::string_view transition);

// One header line P|PROC|R| of a procedure: the runway, and the runway
// transition whose points it holds (null where the procedure has none).
struct RunwayLine {
  std::string runway;
  const Arinc424Route* transition = nullptr;
};

// The procedure's header lines in order: each runway of each runway
// transition, in order; without runway transitions, each runway of its
// common routes named for one (RWnn[LCRB]), else the one runway ALL.
// Adds to `problems` a runway transition whose name gives no runway, an
// RWnnB that gives none, and a runway that a second transition gives again,
// each at the line of its transition's first record.
std::vector<RunwayLine> RunwayLinesOf(const Arinc424Airport& airport,
                                      const Arinc424Procedure& procedure,
                                      const HasRunway& has_runway,
                                      std::vector<Arinc424Problem>& problems);

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_ARINC424_RUNWAYS_H_
