// The check airport by airport: every finding of `sidstar --check` as a
// structured record handed to a sink, so that the text report and other
// readers (review pages) show the same findings from the same walk.
//
// An airport is every source file whose key (the name's first four bytes)
// equals its key under ASCII case folding, SID and STAR files together. Its
// files lie next to each other in each pass's listing, so the check holds the
// state of one airport at a time.
#ifndef SIDSTAR_CHECK_AIRPORT_CHECK_H_
#define SIDSTAR_CHECK_AIRPORT_CHECK_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "check/check_report.h"
#include "check/source_check.h"
#include "convert/procedure_kind.h"
#include "convert/sources.h"
#include "geo/geo.h"
#include "platform/platform.h"

namespace sidstar {

// One finding. The views are valid during the sink's call only.
struct Finding {
  std::string_view airport_key;  // the key as the file's name spells it
  const ProcedureKind* kind;     // the pass the file belongs to
  std::string_view path;         // the source path, "sid\ABCD.txt"
  uint64_t line;                 // 1-based line of the file
  Severity severity;             // the rule's
  CheckRule rule;
  std::string_view text;  // as the report shows it, without path and line
  // Where the point lies, when the finding is about a point whose
  // coordinates are on the globe (for a point off the globe: nothing).
  std::optional<GeoPoint> position;
  // The slip that would explain it ("a missing minus sign on the
  // latitude?"), which ends `text` after "; "; empty when there is none.
  std::string_view hint = {};
};

// The finding's text without its hint.
std::string_view MessageOf(const Finding& finding);

// What a pass will write, as its summary line tells.
struct PassSummary {
  const ProcedureKind* kind;
  PassTotals totals;
  uint64_t warnings = 0;
};

class FindingSink {
 public:
  virtual ~FindingSink() = default;
  // Every finding, airport by airport; within an airport its SID files then
  // its STAR files, each file's findings in the order the check makes them.
  virtual void Add(const Finding& finding) = 0;
  // Once per pass, in run order, after the last finding.
  virtual void EndPass(const PassSummary& summary) = 0;
};

// Checks every airport of the SID and STAR folders, in ascending order of
// their upper-cased keys. Only lists, opens for reading, reads and closes
// through `platform`. Raises only what the sink raises or a failed listing.
void CheckAllAirports(Platform& platform, FindingSink& sink);

// Checks the one airport whose key equals `key` under ASCII case folding,
// as CheckAllAirports would, with the summaries counting its files only.
// Returns false, handing nothing to the sink, when no source file has it.
bool CheckAirport(Platform& platform, std::string_view key, FindingSink& sink);

// Sees an airport's files as the check reads them: every procedure and
// point entry the run writes, from the check's own cut of each line, so a
// reader that draws the airport need not read its files again.
class AirportTap : public LineSurvey {
 public:
  // Before the file's first line.
  virtual void BeginFile(const ProcedureKind& kind, const SourceNames& names) = 0;
  // After its last line; after the lines read so far when reading failed
  // with `error`, which is then not empty.
  virtual void EndFile(std::string_view error) = 0;
};

// Checks airports one at a time, in whatever order a reader goes through
// them, against one listing of the source folders: for readers that show
// the check's findings beside their own walk of the sources, holding one
// airport's at a time.
class AirportChecker {
 public:
  // Lists the SID and STAR folders through `platform`; a folder that cannot
  // be listed is left out.
  explicit AirportChecker(Platform& platform);
  ~AirportChecker();

  // Hands to `sink` the findings about the files of the airport whose key
  // equals `key` under ASCII case folding, as CheckAllAirports gives them;
  // neither the folders' findings nor summaries. Only opens for reading,
  // reads and closes through the platform. Returns false when no listed file
  // has the key.
  bool Check(std::string_view key, FindingSink& sink);

  // The same, with every file of the airport also handed to `tap` as it is
  // read, the findings of a file before or while it is handed over.
  bool Check(std::string_view key, FindingSink& sink, AirportTap& tap);

  // Calls `visit` with the key of every listed airport, ASCII letters
  // upper-cased, in ascending order.
  void ForEachKey(const std::function<void(const std::string&)>& visit) const;

  // Calls `visit` with each source folder whose listing failed ("sid",
  // "star"), in run order, and the failure's message.
  void ForEachUnlisted(
      const std::function<void(std::string_view folder, const std::string& message)>& visit) const;

 private:
  bool CheckFiles(std::string_view key, FindingSink& sink, AirportTap* tap);

  struct Listed;
  std::unique_ptr<Listed> listed_;
};

}  // namespace sidstar

#endif  // SIDSTAR_CHECK_AIRPORT_CHECK_H_
