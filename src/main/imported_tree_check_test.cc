// Whatever the import makes, `sidstar --check` of it finds nothing but where
// points lie, which stays the check's business: hostile documents, each
// either refused or imported into a tree that a run reads as meant. The
// import and the check meet only in the program, so the test lives here.
// In memory.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "check/airport_check.h"
#include "check/airport_survey.h"
#include "import/model_rules.h"
#include "testing/memory_import.h"
#include "testing/memory_platform.h"
#include "testing/procedure_documents.h"

namespace sidstar {
namespace {

// The import states this limit of the check, whose layer it cannot see.
static_assert(kMostPointsOfAnAirport == kMaxSurveyedPoints);

// The check's warnings other than those of where points lie, as
// "path:line: rule-id: text".
class NonGeographicWarnings : public FindingSink {
 public:
  // Anything below a warning is dropped, and so are the three rules about where points lie. The
  // cases include a latitude of 95 that is expected to import, and without this filter its
  // off-globe warning would fail the test.
  void Add(const Finding& finding) override {
    if (finding.severity != Severity::kWarning) return;
    if (finding.rule == CheckRule::kOffGlobe || finding.rule == CheckRule::kPointAstray ||
        finding.rule == CheckRule::kFixPlacedApart) {
      return;
    }
    std::ostringstream shown;
    // Path, line and rule id go into the text so that a failed comparison shows which rule fired
    // and where.
    shown << finding.path << ":" << finding.line << ": " << RuleOf(finding.rule).id << ": "
          << finding.text;
    warnings.push_back(shown.str());
  }
  // The sink has to implement this, but the test judges by the collected warnings alone.
  void EndPass(const PassSummary&) override {}

  std::vector<std::string> warnings;
};

struct HostileCase {
  const char* what;
  std::string airports;  // the document's Airport elements
  // For a refused case the test expects exit status 1 and has no tree to check; for an imported
  // one it expects status 0 and an empty list of warnings.
  bool imported;         // false: refused
};

// Many cases stand in pairs on either side of a limit, so a limit that moves by one byte fails one
// of the two. A header line such as P|A|1| holds four bytes besides name and runway: a Name of 97
// bytes with runway 1 gives 97 + 1 + 4 = 102, which fits, and 98 gives 103, which is refused. A
// transition T of A has the Id A.T, so 1 + 1 + 95 bytes with the same runway reach 102 again.
std::vector<HostileCase> HostileCases() {
  const auto kxyz = [](const std::string& body) { return Airport("KXYZ", body); };
  const auto n = [](size_t count) { return std::string(count, 'N'); };
  const std::string fix = Waypoint("Sid_Waypoint", "FIX", "1.5", "-2.25");
  const std::string in_transition = Waypoint("SidTr_Waypoint", "FIX", "1.5", "-2.25");
  // Differs from in_transition in the name alone, which is enough to make two listings of one Id
  // and runway contradict each other.
  const std::string other = Waypoint("SidTr_Waypoint", "OTHER", "1.5", "-2.25");
  // A point line of these coordinates holds 22 bytes besides the name.
  const auto point = [](const std::string& name) {
    // With the 22 fixed bytes, a name of 80 gives the longest line accepted, 102, and a name of 81
    // is refused.
    return Waypoint("Sid_Waypoint", name, "1", "1");
  };
  // Repeats are judged by their points: a procedure listed twice alike imports, one listed with
  // other points is refused. The last two cases count points once per runway: 256 runways with 256
  // points make 65,536, and one point more on each runway makes 65,792, which is refused.
  return {
      {"a procedure Name of 5,000 bytes", kxyz(Sid(n(5000), "1", "")), false},
      {"a transition Name of 5,000 bytes", kxyz(Sid("A", "1", SidTransition(n(5000), ""))), false},
      {"a runway of 5,000 bytes", kxyz(Sid("A", "1," + n(5000), "")), false},
      {"an ICAOcode of 5,000 bytes", Airport(n(5000), ""), false},
      {"a procedure Name of 100 bytes", kxyz(Sid(n(100), "1", "")), false},
      {"a header line of 102 bytes", kxyz(Sid(n(97), "1", "")), true},
      {"a header line of 103 bytes", kxyz(Sid(n(98), "1", "")), false},
      {"a runway that fills the header line", kxyz(Sid("A", "1," + n(97), fix)), true},
      {"a runway one byte longer", kxyz(Sid("A", "1," + n(98), fix)), false},
      {"a transition that fills the header line",
       kxyz(Sid("A", "1", SidTransition(n(95), in_transition))), true},
      {"a transition one byte longer", kxyz(Sid("A", "1", SidTransition(n(96), in_transition))),
       false},
      {"a waypoint Name of 95 bytes", kxyz(Sid("A", "1", point(n(95)))), false},
      {"a point line of 102 bytes", kxyz(Sid("A", "1", point(n(80)))), true},
      {"a point line of 103 bytes", kxyz(Sid("A", "1", point(n(81)))), false},
      {"a latitude off the globe that fits",
       kxyz(Sid("A", "1", Waypoint("Sid_Waypoint", "F", std::string("1").append(70, '0'), "1"))),
       true},
      {"a latitude too long for the line",
       kxyz(Sid("A", "1", Waypoint("Sid_Waypoint", "F", std::string("1").append(81, '0'), "1"))),
       false},
      {"a latitude of 95", kxyz(Sid("A", "1", Waypoint("Sid_Waypoint", "F", "95", "1"))), true},
      {"an '=' in a procedure Name", kxyz(Sid("A=B", "1", fix)), false},
      {"brackets in a runway", kxyz(Sid("A", "[1]", fix)), false},
      {"a ']' in a transition Name", kxyz(Sid("A", "1", SidTransition("T]", in_transition))),
       false},
      {"an '=' in a waypoint Name", kxyz(Sid("A", "1", point("F=X"))), false},
      {"an empty procedure Name", kxyz(Sid("", "1", fix)), true},
      {"a procedure Name of one blank", kxyz(Sid(" ", "1", fix)), true},
      {"an empty transition Name", kxyz(Sid("A", "1", SidTransition("", in_transition))), true},
      {"a runway listed twice", kxyz(Sid("A", "1,1", fix)), true},
      {"a procedure listed twice alike", kxyz(Sid("A", "1", fix) + Sid("A", "1", fix)), true},
      {"a procedure listed twice with other points", kxyz(Sid("A", "1", fix) + Sid("A", "1", "")),
       false},
      {"a transition whose Id another procedure has",
       kxyz(Sid("A.B", "1", fix) + Sid("A", "1", SidTransition("B", other))), false},
      {"a transition listed twice with other points",
       kxyz(Sid("A", "1", SidTransition("T", in_transition) + SidTransition("T", other))), false},
      {"a SID and a STAR of one Id", kxyz(Sid("A", "1", fix) + "<Star Name=\"A\" Runways=\"1\"/>"),
       true},
      {"two airports of one region", kxyz(Sid("A", "1", fix)) + Airport("KXAB", Sid("A", "1", fix)),
       true},
      {"two airports whose regions differ in letter case",
       kxyz(Sid("A", "1", fix)) + Airport("kxab", Sid("A", "1", fix)), false},
      {"as many points as the check surveys",
       kxyz(Sid("A", NumberedRunways(256), Repeated(point("FIX"), 256))), true},
      {"one runway's points more",
       kxyz(Sid("A", NumberedRunways(256), Repeated(point("FIX"), 257))), false},
  };
}

TEST(ImportedTreeCheckTest, AHostileDocumentIsRefusedOrGivesATreeTheCheckFindsRight) {
  for (const HostileCase& c : HostileCases()) {
    // The expectations below let the loop go on after a failure, so each message has to name its
    // case.
    SCOPED_TRACE(c.what);
    MemoryPlatform platform;
    const Imported imported = ImportDocument(platform, Document(c.airports));
    EXPECT_EQ(imported.status, c.imported ? 0 : 1) << imported.err;
    // This asks for the actual status, not the expected one: a document imported against
    // expectation still has its tree checked, and one refused against expectation is skipped.
    if (imported.status != 0) continue;
    // The check looks for its sources at the root of a platform, so the imported files are copied
    // into a second one that holds nothing else.
    MemoryPlatform tree;
    for (const std::string& path : platform.Tree()) {
      // Paths that end in a backslash are folders and have no content to copy. The prefix is four
      // characters long, so out\sid\KXYZ.txt becomes sid\KXYZ.txt.
      if (path.starts_with("out\\") && !path.ends_with("\\")) {
        tree.AddFile(path.substr(4), platform.FileContent(path).value());
      }
    }
    NonGeographicWarnings sink;
    CheckAllAirports(tree, sink);
    // Comparing with an empty vector, instead of asking whether the list is empty, makes a failure
    // print the warnings.
    EXPECT_EQ(sink.warnings, std::vector<std::string>());
  }
}

}  // namespace
}  // namespace sidstar
