/*
 * Reads a file record by record into a gathering of legs, approaches and fix records, then
 * resolves them and hands out each airport's lines. Resolving waits for the last record, because a
 * leg may come before the record that defines its fix. The order is Take for every record, Resolve
 * once, then Hand only if Resolve found no problem: Hand relies on the header lines and positions
 * that Resolve filled in. Counts needs only the records taken.
 */
#include "import/arinc424_reader.h"

#include <algorithm>
#include <unordered_map>

#include "import/arinc424_fix_table.h"
#include "import/arinc424_fixes.h"
#include "import/arinc424_lines.h"
#include "import/arinc424_procedures.h"
#include "import/arinc424_records.h"
#include "import/arinc424_runways.h"
#include "import/procedure_text.h"
#include "platform/path_rules.h"
#include "text/shown_text.h"

namespace sidstar {
namespace {

// The records of one file as they are read, and what they come to.
class Arinc424Gathering {
 public:
  void Take(std::string_view record, uint64_t line);
  // Once every record is taken: resolves the fixes and runways, and returns
  // every problem, in order of their lines.
  std::vector<Arinc424Problem> Resolve();
  void Hand(const std::function<void(AirportModel&)>& take) const;
  Arinc424Counts Counts() const;

 private:
  void TakeLeg(const Arinc424Leg& leg, std::string_view record, uint64_t line);
  void AskForRunways(const Arinc424Airport& airport, const Arinc424Route& route);
  HasRunway RunwaysOf(const Arinc424Airport& airport) const;
  void AddKeyProblems(std::vector<Arinc424Problem>& problems) const;
  void AddFixProblems(std::vector<Arinc424Problem>& problems) const;
  void ResolveProcedures(const Arinc424Airport& airport, std::vector<Arinc424Problem>& problems);

  FixTable fixes_;
  FixRecords fix_records_;
  Arinc424Procedures procedures_;
  // The header lines of each procedure, airport by airport, as Resolve
  // found them.
  std::vector<std::vector<std::vector<RunwayLine>>> runway_lines_;
  uint64_t records_ = 0;
  uint64_t tailored_ = 0;
};

void Arinc424Gathering::Take(std::string_view record, uint64_t line) {
  // Counted before anything is sorted out, so headers and ignored records are included.
  ++records_;
  if (record.starts_with("HDR")) return;
  if (Column(record, 1) == 'T') ++tailored_;
  if (Column(record, 1) != 'S') return;
  // Legs and approach records are taken out first; what is left is offered to the fix records,
  // which keep only the kinds they read.
  if (const std::optional<Arinc424Leg> leg = LegOf(record)) return TakeLeg(*leg, record, line);
  if (IsApproachRecord(record)) return procedures_.TakeApproach(record);
  fix_records_.Take(record);
}

void Arinc424Gathering::TakeLeg(const Arinc424Leg& leg, std::string_view record, uint64_t line) {
  // Comes before the test for a point: a leg that gives none still makes its airport, procedure
  // and route, or counts as left out or ignored.
  Arinc424Route* route = procedures_.Take(leg, line);
  if (route == nullptr || !leg.gives_point) return;
  const uint32_t fix = fixes_.Entry(LegFixKey(record));
  FixEntry& entry = fixes_[fix];
  // 0 marks a fix that no leg has named yet. The first leg to name it sets the line where a
  // problem is reported and the ICAO code to show, which the key itself leaves blank for some
  // kinds.
  if (entry.first_use == 0) {
    entry.first_use = line;
    entry.named_icao_code = {Column(record, 35), Column(record, 36)};
  }
  route->fixes.push_back(fix);
}

// Enters the runways that the route's RWnnB can stand for into the table,
// so that the fix records say which the airport has.
void Arinc424Gathering::AskForRunways(const Arinc424Airport& airport, const Arinc424Route& route) {
  for (const std::string& runway : SidesOf(route.transition)) {
    // The entry keeps first_use 0 unless a leg names the runway as its fix. A side that the
    // airport lacks is thus no missing fix, and gets no point.
    fixes_.Entry(RunwayKey(airport.key, runway));
  }
}

HasRunway Arinc424Gathering::RunwaysOf(const Arinc424Airport& airport) const {
  // The function returned holds `this` and a reference to `airport`, so neither may go away before
  // its last call.
  return [this, &airport](std::string_view runway) {
    const FixEntry* entry = fixes_.Find(RunwayKey(airport.key, runway));
    // Being in the table is not enough, since asking for a runway put it there; only a runway
    // record sets the mark.
    return entry != nullptr && entry->runway_record;
  };
}

void Arinc424Gathering::AddKeyProblems(std::vector<Arinc424Problem>& problems) const {
  std::unordered_map<std::string, const Arinc424Airport*> by_folded_key;
  for (const Arinc424Airport& airport : procedures_.Airports()) {
    if (IsWindowsDeviceName(airport.key)) {
      problems.push_back({airport.line, "the airport key " + airport.key +
                                            " is a device name on Windows, which no source "
                                            "file can be named"});
    }
    // emplace keeps the first airport of a folded key, so each later one is reported at its own
    // line against that first: with KJFK at 20 and kjfk at 900, the problem stands at 900.
    const auto [first, added] = by_folded_key.emplace(Folded(airport.key), &airport);
    if (!added) {
      problems.push_back({airport.line, "the airport key " + airport.key + " is " +
                                            first->second->key + " (line " +
                                            std::to_string(first->second->line) +
                                            ") but for letter case; their source files "
                                            "would be one"});
    }
  }
}

void Arinc424Gathering::AddFixProblems(std::vector<Arinc424Problem>& problems) const {
  for (uint32_t number = 0; number < fixes_.Size(); ++number) {
    const FixEntry& entry = fixes_[number];
    // Entered only to ask for a runway; no leg depends on it.
    if (entry.first_use == 0) continue;
    std::string reason;
    // Asked first, because a fix of a kind that is not read is never defined either, and would be
    // reported as missing from the file. Each fix gets the first reason that applies.
    if (!IsReadKind(entry.key)) {
      reason = "is of a kind whose position is not read (EA, PC, D, DB, PN, PG are)";
    } else if (!entry.defined) {
      reason = "is in no fix record of the file";
    } else if (!entry.valid) {
      reason = "has no valid position in its fix record";
    } else if (const std::string unfit = UnfitForField(entry.key.Identifier()); !unfit.empty()) {
      reason = "holds " + unfit + ", which a source line cannot carry";
    } else {
      continue;
    }
    problems.push_back({entry.first_use, "the leg's fix " + FixInWords(entry) + " " + reason});
  }
}

// Works out the header lines of each procedure of `airport`, and adds what
// refuses its procedures.
void Arinc424Gathering::ResolveProcedures(const Arinc424Airport& airport,
                                          std::vector<Arinc424Problem>& problems) {
  // One element for each airport, and below one for each procedure, even when it has problems:
  // runway_lines_[a][p] has to match procedure p of airport a in Hand. A second call of Resolve
  // would append them all again.
  runway_lines_.emplace_back();
  for (const Arinc424Procedure& procedure : airport.procedures) {
    const std::string kind = procedure.star ? "STAR " : "SID ";
    if (const std::string unfit = UnfitForField(procedure.name); !unfit.empty()) {
      problems.push_back(
          {procedure.line, "the " + kind + "name " + Quoted(procedure.name) + " holds " + unfit});
    }
    for (const Arinc424Route& route : procedure.routes) {
      const std::string unfit = UnfitForField(route.transition);
      // Only an enroute transition's name goes into a line, after the procedure's name and a dot.
      if (route.route_class == RouteClass::kEnroute && !unfit.empty()) {
        problems.push_back({route.line, "the transition name " + Quoted(route.transition) +
                                            " of the " + kind + procedure.name + " holds " +
                                            unfit});
      }
    }
    runway_lines_.back().push_back(RunwayLinesOf(airport, procedure, RunwaysOf(airport), problems));
  }
}

std::vector<Arinc424Problem> Arinc424Gathering::Resolve() {
  for (const Arinc424Airport& airport : procedures_.Airports()) {
    for (const Arinc424Procedure& procedure : airport.procedures) {
      // Has to be done before the fix records are entered: a runway missing from the table then
      // would be passed over, and look as if the airport had none.
      for (const Arinc424Route& route : procedure.routes) AskForRunways(airport, route);
    }
  }
  fix_records_.EnterInto(fixes_);
  std::vector<Arinc424Problem> problems;
  AddKeyProblems(problems);
  AddFixProblems(problems);
  for (const Arinc424Airport& airport : procedures_.Airports()) {
    ResolveProcedures(airport, problems);
  }
  // The problems come pass by pass: keys, fixes, procedures. A stable sort puts them in order of
  // line and keeps that order within a line.
  std::stable_sort(
      problems.begin(), problems.end(),
      [](const Arinc424Problem& a, const Arinc424Problem& b) { return a.line < b.line; });
  return problems;
}

// At most the lines of `procedure`: each header line, and each enroute
// transition for each.
size_t MostLines(const Arinc424Procedure& procedure, const std::vector<RunwayLine>& runways) {
  const auto enroute = std::count_if(
      procedure.routes.begin(), procedure.routes.end(),
      [](const Arinc424Route& route) { return route.route_class == RouteClass::kEnroute; });
  // Two header lines and three enroute transitions give at most 2 * (1 + 3) = 8. It can be fewer,
  // as an enroute line without a point is not written.
  return runways.size() * (1 + static_cast<size_t>(enroute));
}

void Arinc424Gathering::Hand(const std::function<void(AirportModel&)>& take) const {
  const std::vector<Arinc424Airport>& airports = procedures_.Airports();
  // Made once for all airports, as the fix numbers are those of the whole file.
  const std::vector<ModelPoint> points = PointsOf(fixes_);
  LineScratch scratch;
  for (size_t a = 0; a < airports.size(); ++a) {
    const std::vector<Arinc424Procedure>& procedures = airports[a].procedures;
    AirportModel model{airports[a].key, airports[a].line, {}, {}};
    size_t most[2] = {0, 0};
    for (size_t p = 0; p < procedures.size(); ++p) {
      // `star` serves as the index: 0 counts the SID lines, 1 the STAR lines.
      most[procedures[p].star] += MostLines(procedures[p], runway_lines_[a][p]);
    }
    model.sid.reserve(most[0]);
    model.star.reserve(most[1]);
    for (size_t p = 0; p < procedures.size(); ++p) {
      AppendProcedureLines(procedures[p], runway_lines_[a][p], points,
                           procedures[p].star ? model.star : model.sid, scratch);
    }
    // `take` may move the model's lines away. The calls below then find none to keep, and the next
    // airport's lines allocate their points anew.
    take(model);
    KeepPoints(model.sid, scratch);
    KeepPoints(model.star, scratch);
  }
}

// The values stand in the order of the fields of Arinc424Counts, which nothing but their types
// checks.
Arinc424Counts Arinc424Gathering::Counts() const {
  return {records_,
          tailored_,
          procedures_.Airports().size(),
          procedures_.LeftOut(),
          procedures_.IgnoredRoutes(),
          procedures_.Approaches()};
}

}  // namespace

Arinc424Outcome ReadArinc424(File& file, const std::function<void(AirportModel&)>& take) {
  Arinc424Records records(file);
  Arinc424Gathering gathering;
  std::string_view record;
  while (records.Next(record)) gathering.Take(record, records.Line());
  Arinc424Outcome outcome;
  // Taken before any problem is looked at, so a refused file has its counts too, up to where
  // reading stopped.
  outcome.counts = gathering.Counts();
  // Nothing is resolved after a broken record: with the rest of the file unread, fixes defined
  // further on would be reported as missing.
  if (!records.Problem().empty()) {
    outcome.problems.push_back(records.Problem());
    return outcome;
  }
  for (const Arinc424Problem& problem : gathering.Resolve()) {
    outcome.problems.push_back(std::to_string(problem.line) + ": " + problem.reason);
  }
  // All or nothing: one problem anywhere keeps every airport from `take`.
  if (outcome.problems.empty()) gathering.Hand(take);
  return outcome;
}

Arinc424Read ReadArinc424(File& file) {
  Arinc424Read read;
  // Each model is moved out, so its lines are kept without a copy. When the file is refused this
  // is never called, and the airports stay empty.
  Arinc424Outcome outcome = ReadArinc424(
      file, [&](AirportModel& airport) { read.airports.push_back(std::move(airport)); });
  read.problems = std::move(outcome.problems);
  read.counts = std::move(outcome.counts);
  return read;
}

}  // namespace sidstar
