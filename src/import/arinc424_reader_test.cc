// Every rule of the import of ARINC 424, one table of files each: the lines
// an airport's SIDs and STARs become, the counts of the summary, and what
// refuses the import. Records are built field by field; files in memory.
#include "import/arinc424_reader.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "import/arinc424_procedures.h"
#include "import/source_lines.h"
#include "platform/errors.h"
#include "testing/arinc424_testing.h"
#include "testing/memory_platform.h"

namespace sidstar {
namespace {

// The enroute waypoints every file of the tables holds, after its legs:
// name, latitude, longitude.
const std::vector<std::vector<std::string>> kWaypoints = {
    {"ALPHA", "N41000000", "W071000000"}, {"BRAVO", "N42000000", "W072000000"},
    {"CHARL", "N43000000", "W073000000"}, {"DELTA", "N44000000", "W074000000"},
    {"ECHO", "N45000000", "W075000000"},  {"FOXTR", "N46000000", "W076000000"},
};

// The runways of KXYZ.
const char* const kRunways[] = {"RW04L", "RW04R", "RW13L", "RW13C", "RW13R", "RW22", "RW31R"};

// Takes the list by value and appends, so the records a case gives stay first in the file: its nth
// record is line n, which the numbers at the head of the expected problems rely on. A case's own
// record of a waypoint also comes before the one added here, so where the first primary record
// counts, the case's position wins.
std::vector<std::string> WithFixes(std::vector<std::string> records) {
  for (const std::vector<std::string>& waypoint : kWaypoints) {
    // Only the name and the position are set. The defaults of FixRecord and LegRecord have to
    // agree on the kind of fix, the ICAO code and the airport, or the plain legs of the tables
    // would find no fix.
    records.push_back(
        FixRecord({.identifier = waypoint[0], .latitude = waypoint[1], .longitude = waypoint[2]}));
  }
  // The choice of runways carries several cases: 04 has L and R, 13 has L, C and R, 31 has R
  // alone, and 09 has none, so RW09B is refused unless a case adds a record for it. A runway added
  // to or taken from kRunways changes those results.
  for (const char* runway : kRunways) {
    // No position is given, so all runways share the default one of FixRecord, 40 degrees north
    // and 73 west; the leg to RW04L expects just that point.
    records.push_back(FixRecord({.kind = "PG", .identifier = runway}));
  }
  return records;
}

// The point line of a waypoint of kWaypoints.
std::string S(const std::string& name) {
  // The positions of kWaypoints are repeated here by hand as the reader has to write them: degrees
  // times a million, west negative. They are not computed from the records, so a mistake in
  // converting cannot cancel itself out. Change both tables together.
  static const std::map<std::string, std::string> kLines = {
      {"ALPHA", "S|ALPHA|41000000|-071000000|\r\n"}, {"BRAVO", "S|BRAVO|42000000|-072000000|\r\n"},
      {"CHARL", "S|CHARL|43000000|-073000000|\r\n"}, {"DELTA", "S|DELTA|44000000|-074000000|\r\n"},
      {"ECHO", "S|ECHO|45000000|-075000000|\r\n"},   {"FOXTR", "S|FOXTR|46000000|-076000000|\r\n"},
  };
  // A name outside the table throws instead of giving an empty text, so a misspelt waypoint fails
  // the test and cannot pass as a missing point.
  return kLines.at(name);
}

// The id is the procedure's name, followed by a dot and the transition's name for an enroute
// transition, as in PROC1.TRANS. The runway is written without its RW, as in 04L, or as ALL.
std::string P(const std::string& id, const std::string& runway) {
  return "P|" + id + "|" + runway + "|\r\n";
}

// A leg of PROC1 at KXYZ: of a SID (subsection D) or a STAR (E).
std::string Leg(char subsection, char route_type, const std::string& transition,
                const std::string& fix, const std::string& path) {
  // Airport, procedure name, ICAO code and section stay at the defaults of LegRecord; a case that
  // needs others calls LegRecord itself.
  return LegRecord({.subsection = subsection,
                    .route_type = route_type,
                    .transition = transition,
                    .fix = fix,
                    .path = path});
}

// The path defaults to TF, a leg that ends at its fix and so gives a point. The tables name IF for
// the leg that begins a route and another path where the path itself is under test.
std::string Sid(char route_type, const std::string& transition, const std::string& fix,
                const std::string& path = "TF") {
  return Leg('D', route_type, transition, fix, path);
}

// The same route type can mean another class here than in Sid: 1 is a runway transition of a SID
// but an enroute transition of a STAR.
std::string Star(char route_type, const std::string& transition, const std::string& fix,
                 const std::string& path = "TF") {
  return Leg('E', route_type, transition, fix, path);
}

// The tree and the file are gone when this returns, so the result must hold all it needs by
// itself; the tests turn its airports into text only afterwards.
Arinc424Read Read(const std::vector<std::string>& records) {
  MemoryTree tree;
  tree.AddFile("FAACIFP18", Arinc424Text(records));
  std::unique_ptr<File> file = tree.OpenForReading("FAACIFP18");
  return ReadArinc424(*file);
}

// The source lines of KXYZ, sid and star, as one text each.
struct Lines {
  // An empty text stands for no lines at all, which is what a case expects of the kind of
  // procedure it does not use.
  std::string sid, star;
};

// The key is compared exactly, letter case included.
Lines LinesOfKxyz(const Arinc424Read& read) {
  for (const AirportModel& airport : read.airports) {
    if (airport.key == "KXYZ")
      return {SourceTextOf(airport.sid).text, SourceTextOf(airport.star).text};
  }
  // An airport that is absent gives the same two empty texts as one without procedures. The case
  // of routes that are all ignored therefore passes either way and does not tell the two apart.
  return {};
}

// One rule per case: a file that must be read without a problem, and the whole text expected for
// KXYZ. Since whole texts are compared, an extra line or another order fails just as a missing
// line does.
struct LinesCase {
  const char* rule;
  std::vector<std::string> records;  // followed by those of WithFixes
  std::string sid;
  std::string star;
};

// The checks are EXPECT and not ASSERT, so a case that goes wrong still shows its problems beside
// both texts, and the cases after it still run. The rule is printed with each failure, as the line
// number is the same for all cases.
void ExpectLines(const LinesCase& c) {
  const Arinc424Read read = Read(WithFixes(c.records));
  // Checked before the texts because a refused file gives no airports: both texts would be empty,
  // and the problems say why.
  EXPECT_EQ(read.problems, std::vector<std::string>()) << c.rule;
  const Lines lines = LinesOfKxyz(read);
  EXPECT_EQ(lines.sid, c.sid) << c.rule;
  EXPECT_EQ(lines.star, c.star) << c.rule;
}

// A SID's line runs from its runway transition to its common route, a STAR's the other way round.
// Lines for the runways come first, in the order of the runway transitions in the file. Then each
// enroute transition follows with one line for each of those runways. Where two parts meet at the
// same fix, the point is written once.
TEST(Arinc424ReaderTest, RunwaysAndTheirLines) {
  // In the fourth SID case from the end of the joins, the comparison is made runway by runway: the
  // line of 04L ends at BRAVO, so TRANS (BRAVO, DELTA) keeps only DELTA there, and SHORT (BRAVO
  // alone) is left empty and gets no line. The line of 13L ends at CHARL, so both keep BRAVO. Only
  // enroute transitions vanish when empty; a runway transition without points still has its P
  // line, as the vectors SID shows.
  const LinesCase cases[] = {
      {"a common route alone serves ALL",
       {Sid('2', "", "ALPHA", "IF"), Sid('2', "", "BRAVO")},
       P("PROC1", "ALL") + S("ALPHA") + S("BRAVO"),
       ""},
      {"each runway transition, then the common route, joined at their shared fix",
       {Sid('4', "RW04L", "ALPHA", "IF"), Sid('4', "RW04L", "BRAVO"),
        Sid('4', "RW13R", "CHARL", "IF"), Sid('4', "RW13R", "BRAVO"), Sid('2', "", "BRAVO", "IF"),
        Sid('2', "", "DELTA")},
       P("PROC1", "04L") + S("ALPHA") + S("BRAVO") + S("DELTA") + P("PROC1", "13R") + S("CHARL") +
           S("BRAVO") + S("DELTA"),
       ""},
      {"RWnnB gives each of nnL, nnC, nnR that the runway records hold: two, three, one",
       {Sid('1', "RW04B", "ALPHA", "IF"), Sid('1', "RW13B", "BRAVO", "IF"),
        Sid('1', "RW31B", "CHARL", "IF")},
       P("PROC1", "04L") + S("ALPHA") + P("PROC1", "04R") + S("ALPHA") + P("PROC1", "13L") +
           S("BRAVO") + P("PROC1", "13C") + S("BRAVO") + P("PROC1", "13R") + S("BRAVO") +
           P("PROC1", "31R") + S("CHARL"),
       ""},
      {"RWnnB counts a runway record of any continuation",
       {FixRecord({.kind = "PG", .identifier = "RW09L", .continuation = '2'}),
        Sid('1', "RW09B", "ALPHA", "IF")},
       P("PROC1", "09L") + S("ALPHA"),
       ""},
      {"RWnn without a side, and ALL",
       {Sid('T', "RW22", "ALPHA", "IF"), Sid('F', "ALL", "BRAVO", "IF")},
       P("PROC1", "22") + S("ALPHA") + P("PROC1", "ALL") + S("BRAVO"),
       ""},
      {"without runway transitions, a common route named for a runway gives the runways",
       {Sid('2', "RW22", "ALPHA", "IF"), Star('2', "RW04B", "BRAVO", "IF")},
       P("PROC1", "22") + S("ALPHA"),
       P("PROC1", "04L") + S("BRAVO") + P("PROC1", "04R") + S("BRAVO")},
      {"a SID's enroute transition loses its first point where it is the runway line's last",
       {Sid('4', "RW04L", "ALPHA", "IF"), Sid('4', "RW04L", "BRAVO"),
        Sid('4', "RW13L", "CHARL", "IF"), Sid('6', "TRANS", "BRAVO", "IF"),
        Sid('6', "TRANS", "DELTA"), Sid('3', "SHORT", "BRAVO", "IF")},
       P("PROC1", "04L") + S("ALPHA") + S("BRAVO") + P("PROC1", "13L") + S("CHARL") +
           P("PROC1.TRANS", "04L") + S("DELTA") + P("PROC1.TRANS", "13L") + S("BRAVO") +
           S("DELTA") + P("PROC1.SHORT", "13L") + S("BRAVO"),
       ""},
      {"an enroute transition that the join leaves empty has no line",
       {Sid('2', "", "ALPHA", "IF"), Sid('2', "", "BRAVO"), Sid('S', "GONE", "BRAVO", "IF"),
        Sid('S', "GONE", "BRAVO", "HM"), Sid('V', "KEPT", "BRAVO", "IF"),
        Sid('V', "KEPT", "CHARL")},
       P("PROC1", "ALL") + S("ALPHA") + S("BRAVO") + P("PROC1.KEPT", "ALL") + S("CHARL"),
       ""},
      {"a STAR: the common route, then the runway transition; enroute transitions lose their "
       "last point where it is the runway line's first",
       {Star('1', "ECHO", "ECHO", "IF"), Star('1', "ECHO", "ALPHA"), Star('2', "", "ALPHA", "IF"),
        Star('2', "", "BRAVO"), Star('3', "RW04L", "BRAVO", "IF"), Star('3', "RW04L", "CHARL"),
        Star('3', "RW13R", "BRAVO", "IF"), Star('3', "RW13R", "DELTA"),
        Star('4', "GONE", "ALPHA", "IF")},
       "",
       P("PROC1", "04L") + S("ALPHA") + S("BRAVO") + S("CHARL") + P("PROC1", "13R") + S("ALPHA") +
           S("BRAVO") + S("DELTA") + P("PROC1.ECHO", "04L") + S("ECHO") + P("PROC1.ECHO", "13R") +
           S("ECHO")},
      {"a STAR's other route types: enroute 7 and F, common 5 8 M, runway transition 6 9 S",
       {Star('7', "SEVEN", "ECHO", "IF"), Star('F', "EFF", "FOXTR", "IF"),
        Star('5', "", "ALPHA", "IF"), Star('8', "", "BRAVO"), Star('M', "", "CHARL"),
        Star('6', "RW04L", "DELTA", "IF"), Star('9', "RW22", "DELTA", "IF"),
        Star('S', "ALL", "ECHO", "IF")},
       "",
       P("PROC1", "04L") + S("ALPHA") + S("BRAVO") + S("CHARL") + S("DELTA") + P("PROC1", "22") +
           S("ALPHA") + S("BRAVO") + S("CHARL") + S("DELTA") + P("PROC1", "ALL") + S("ALPHA") +
           S("BRAVO") + S("CHARL") + S("ECHO") + P("PROC1.SEVEN", "04L") + S("ECHO") +
           P("PROC1.SEVEN", "22") + S("ECHO") + P("PROC1.SEVEN", "ALL") + S("ECHO") +
           P("PROC1.EFF", "04L") + S("FOXTR") + P("PROC1.EFF", "22") + S("FOXTR") +
           P("PROC1.EFF", "ALL") + S("FOXTR")},
      {"several common routes one after the other, each route's legs in file order",
       {Sid('5', "", "CHARL", "IF"), Sid('8', "", "ALPHA", "IF"), Sid('5', "", "DELTA"),
        Sid('8', "", "CHARL"), Sid('M', "X", "ECHO", "IF")},
       P("PROC1", "ALL") + S("CHARL") + S("DELTA") + S("ALPHA") + S("CHARL") + S("ECHO"),
       ""},
      {"a vectors SID: runway transitions without a fix still have their lines",
       {Sid('4', "RW04L", "", "VA"), Sid('4', "RW04L", "", "VM"), Sid('4', "RW13L", "", "VI"),
        Sid('6', "TRANS", "ALPHA", "IF"), Sid('6', "TRANS", "BRAVO")},
       P("PROC1", "04L") + P("PROC1", "13L") + P("PROC1.TRANS", "04L") + S("ALPHA") + S("BRAVO") +
           P("PROC1.TRANS", "13L") + S("ALPHA") + S("BRAVO"),
       ""},
  };
  // Each case is read from a file of its own, so records added by one, such as the runway RW09L,
  // are unknown to the others.
  for (const LinesCase& c : cases) ExpectLines(c);
}

// Which legs become points, and which fix record gives a point its position. Path and fix decide
// the first; kind, name, ICAO code and, for a terminal fix, the airport decide the second.
TEST(Arinc424ReaderTest, PointsAndTheirFixes) {
  // The legs here belong to a common route without a name and there are no runway transitions, so
  // the one procedure line serves ALL.
  const std::string line = P("PROC1", "ALL");
  // Positions go from degrees, minutes, seconds and hundredths to millionths of a degree, rounded
  // to the nearest. N40100000 is 40 degrees 10 minutes, so 40.1666... becomes 40166667. S00000001
  // is a hundredth of a second, 2.78 millionths, and becomes -00000003; E000000003 is 8.33
  // millionths and becomes 000000008. Latitudes are filled with zeros to eight digits and
  // longitudes to nine, with the minus sign on top.
  const LinesCase cases[] = {
      {"legs that end at an altitude, an intercept, vectors or a distance give no point",
       {Sid('2', "", "ALPHA", "IF"), Sid('2', "", "BRAVO", "CA"), Sid('2', "", "BRAVO", "VA"),
        Sid('2', "", "BRAVO", "FA"), Sid('2', "", "BRAVO", "VI"), Sid('2', "", "BRAVO", "CI"),
        Sid('2', "", "BRAVO", "VM"), Sid('2', "", "BRAVO", "VD"), Sid('2', "", "BRAVO", "CD"),
        Sid('2', "", "BRAVO", "VR"), Sid('2', "", "CHARL", "DF"), Sid('2', "", "DELTA", "CF"),
        Sid('2', "", "ECHO", "RF"), Sid('2', "", "FOXTR", "FM"), Sid('2', "", "", "TF")},
       line + S("ALPHA") + S("CHARL") + S("DELTA") + S("ECHO") + S("FOXTR"),
       ""},
      {"a hold at the fix before gives no second point; a fix met again later stays",
       {Sid('2', "", "ALPHA", "IF"), Sid('2', "", "ALPHA", "HM"), Sid('2', "", "BRAVO"),
        Sid('2', "", "BRAVO", "HF"), Sid('2', "", "BRAVO", "HA"), Sid('2', "", "ALPHA")},
       line + S("ALPHA") + S("BRAVO") + S("ALPHA"),
       ""},
      {"every kind of fix: EA, PC, D, a DME-only D, DB, PN, PG",
       {Sid('2', "", "ALPHA", "IF"), LegRecord({.fix = "TERMA", .section = "PC"}),
        LegRecord({.fix = "VOR", .section = "D "}), LegRecord({.fix = "DME", .section = "D "}),
        LegRecord({.fix = "NDB", .section = "DB"}),
        LegRecord({.fix = "TN", .icao_code = "XX", .section = "PN"}),
        LegRecord({.fix = "RW04L", .section = "PG"}),
        FixRecord({.kind = "PC", .identifier = "TERMA", .latitude = "N40300000"}),
        FixRecord({.kind = "D", .identifier = "VOR", .latitude = "N40100000"}),
        FixRecord({.kind = "D",
                   .identifier = "DME",
                   .latitude = "S00000001",
                   .longitude = "E000000003",
                   .dme_only = true}),
        FixRecord({.kind = "DB", .identifier = "NDB", .latitude = "N40200000"}),
        FixRecord({.kind = "PN", .identifier = "TN", .latitude = "N40400000"})},
       line + S("ALPHA") + "S|TERMA|40500000|-073000000|\r\nS|VOR|40166667|-073000000|\r\n" +
           "S|DME|-00000003|000000008|\r\nS|NDB|40333333|-073000000|\r\n" +
           "S|TN|40666667|-073000000|\r\nS|RW04L|40000000|-073000000|\r\n",
       ""},
      {"a terminal fix is the leg's own airport's; other airports' are not looked at",
       {LegRecord({.fix = "TERMA", .section = "PC", .path = "IF"}),
        FixRecord(
            {.kind = "PC", .identifier = "TERMA", .airport = "KABC", .latitude = "N10000000"}),
        FixRecord({.kind = "PC", .identifier = "TERMA", .latitude = "N20000000"})},
       line + "S|TERMA|20000000|-073000000|\r\n",
       ""},
      {"the ICAO code tells fixes apart: a fix of one name but of two codes is two points",
       {Sid('2', "", "ALPHA", "IF"), LegRecord({.fix = "ALPHA", .icao_code = "K2"}),
        FixRecord({.identifier = "ALPHA", .icao_code = "K2", .latitude = "N50000000"})},
       line + S("ALPHA") + "S|ALPHA|50000000|-073000000|\r\n",
       ""},
      {"continuation records: legs and fix records numbered 2 on are passed over, 1 counts",
       {FixRecord({.identifier = "ALPHA", .latitude = "N10000000", .continuation = '2'}),
        Sid('2', "", "ALPHA", "IF"), LegRecord({.fix = "NOFIX", .continuation = '2'}),
        LegRecord({.fix = "FIXB", .continuation = '1'}),
        FixRecord({.identifier = "FIXB", .latitude = "N10000000", .continuation = '1'})},
       line + S("ALPHA") + "S|FIXB|10000000|-073000000|\r\n",
       ""},
      {"the first primary record of a fix counts, later ones change nothing",
       {Sid('2', "", "ALPHA", "IF"), FixRecord({.identifier = "ALPHA", .latitude = "N10000000"})},
       line + "S|ALPHA|10000000|-073000000|\r\n",
       ""},
      {"tailored records are ignored",
       {FixRecord({.identifier = "ALPHA", .latitude = "N10000000", .record_type = 'T'}),
        Sid('2', "", "ALPHA", "IF"),
        LegRecord({.procedure = "TAIL1", .fix = "NOFIX", .record_type = 'T'})},
       line + S("ALPHA"),
       ""},
      {"legs without a point are not looked up: a VM leg to an airport reference point",
       {Sid('2', "", "ALPHA", "IF"), LegRecord({.fix = "KXYZ", .section = "PA", .path = "VM"})},
       line + S("ALPHA"),
       ""},
      {"routes of other types are ignored: no procedure of those alone",
       {Sid('0', "RW04L", "ALPHA", "IF"), Sid('7', "", "BRAVO", "IF"),
        Star('T', "", "CHARL", "IF")},
       "",
       ""},
  };
  // A leg that gives no point must not be looked up either; ExpectLines shows it by the empty list
  // of problems, for instance for the VM leg to KXYZ, whose section PA would be refused on a leg
  // with a point.
  for (const LinesCase& c : cases) ExpectLines(c);
}

// Pins the class of each digit and capital letter for both kinds of procedure, so that a type
// moved to another class, or no longer ignored, shows at its place in the string.
TEST(Arinc424ReaderTest, RouteTypesOfEachClass) {
  // R runway transition, C common route, E enroute transition, - ignored.
  const std::string types = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // The empty optional has to be tested first, since the lines after it dereference. Whatever is
  // neither a runway transition nor a common route becomes E, so a further class added to
  // RouteClass would be shown as E too.
  const auto letter = [](std::optional<RouteClass> route_class) {
    if (!route_class) return '-';
    if (*route_class == RouteClass::kRunwayTransition) return 'R';
    return *route_class == RouteClass::kCommon ? 'C' : 'E';
  };
  std::string sid, star;
  // A type's place in the results is its place in `types`: a digit stands at its own value, A at
  // 10, F at 15, M at 22, S at 28.
  for (const char type : types) {
    sid += letter(ClassOfRoute(false, type));
    star += letter(ClassOfRoute(true, type));
  }
  // T, at place 29, is a runway transition for a SID, while the STAR string below has a dash
  // there. F and S swap classes between the two: R and E here, E and R there.
  EXPECT_EQ(sid, "-RCERCE-C------R------C-----ER-E----");
  EXPECT_EQ(star, "-ECRECRECR-----E------C-----R-------");
}

// The problems are compared as a whole list, so their wording, number and order all count.
struct RefusalCase {
  const char* what;
  std::vector<std::string> records;  // followed by those of WithFixes
  std::vector<std::string> problems;
};

// Each problem begins with the number of the record it concerns, counted from 1, and the list
// follows the order of the file. One record can be enough to refuse everything, but the reader
// goes on and gathers the other problems as well.
TEST(Arinc424ReaderTest, WhatRefusesTheImportNamesItsLine) {
  // K1 and EA are what LegRecord puts in by default. Cases with another ICAO code or section write
  // the words out in full.
  const std::string ea = "(ICAO code K1, section EA: an enroute waypoint)";
  const std::string no_runway = " names no runway (RWnn, RWnnL, RWnnC, RWnnR, RWnnB or ALL)";
  const RefusalCase cases[] = {
      {"a record of another length",
       {Sid('2', "", "ALPHA", "IF"), Sid('2', "", "BRAVO").substr(1)},
       {"2: the record is 131 characters long; ARINC 424 records are 132"}},
      {"a fix in no record: each distinct one once, at its first use; the ICAO code counts",
       {Sid('2', "", "NOFIX", "IF"), Sid('2', "", "NOFIX"), Sid('2', "", "ALPHA"),
        LegRecord({.subsection = 'E', .fix = "NOFIX", .icao_code = "K2"}),
        LegRecord({.fix = "TERMZ", .section = "PC"})},
       {"1: the leg's fix NOFIX " + ea + " is in no fix record of the file",
        "4: the leg's fix NOFIX (ICAO code K2, section EA: an enroute waypoint) is in no fix "
        "record of the file",
        "5: the leg's fix TERMZ (ICAO code K1, section PC: a terminal waypoint of KXYZ) is in no "
        "fix record of the file"}},
      {"a fix of a kind whose position is not read",
       {LegRecord({.fix = "KXYZ", .section = "PA", .path = "IF"}),
        LegRecord({.fix = "IXYZ", .icao_code = "", .section = "", .path = "TF"})},
       {"1: the leg's fix KXYZ (ICAO code K1, section PA, airport KXYZ) is of a kind whose "
        "position is not read (EA, PC, D, DB, PN, PG are)",
        "2: the leg's fix IXYZ (no ICAO code, no section) is of a kind whose position is not "
        "read (EA, PC, D, DB, PN, PG are)"}},
      {"a fix whose first primary record holds no valid position",
       {Sid('2', "", "BADPO", "IF"), FixRecord({.identifier = "BADPO", .latitude = "N40600000"}),
        FixRecord({.identifier = "BADPO"})},
       {"1: the leg's fix BADPO " + ea + " has no valid position in its fix record"}},
      {"an RWnnB of which the airport has no runway (another airport's do not count)",
       {Sid('4', "RW09B", "ALPHA", "IF"), Sid('4', "RW09B", "BRAVO"),
        FixRecord({.kind = "PG", .identifier = "RW09L", .airport = "KABC"})},
       {"1: the runway transition RW09B of the SID PROC1 of KXYZ stands for the runways 09L, "
        "09C or 09R, and KXYZ has no runway record of any of them"}},
      {"a common route's RWnnB likewise",
       {Star('2', "RW09B", "ALPHA", "IF")},
       {"1: the common route RW09B of the STAR PROC1 of KXYZ stands for the runways 09L, 09C or "
        "09R, and KXYZ has no runway record of any of them"}},
      {"a runway transition named for no runway",
       {Sid('4', "RW4", "ALPHA", "IF"), Sid('4', "RW04X", "ALPHA", "IF"),
        Sid('4', "RWA4L", "ALPHA", "IF"), Star('3', "TRANS", "ALPHA", "IF")},
       {"1: the runway transition RW4 of the SID PROC1 of KXYZ" + no_runway,
        "2: the runway transition RW04X of the SID PROC1 of KXYZ" + no_runway,
        "3: the runway transition RWA4L of the SID PROC1 of KXYZ" + no_runway,
        "4: the runway transition TRANS of the STAR PROC1 of KXYZ" + no_runway}},
      {"a runway that a second runway transition gives again",
       {Sid('4', "RW04B", "ALPHA", "IF"), Sid('4', "RW04L", "ALPHA", "IF"),
        Sid('4', "ALL", "ALPHA", "IF"), Sid('T', "ALL", "ALPHA", "IF")},
       {"2: the runway transition RW04L of the SID PROC1 of KXYZ gives the runway 04L, which an "
        "earlier runway transition gives",
        "4: the runway transition ALL of the SID PROC1 of KXYZ gives the runway ALL, which an "
        "earlier runway transition gives"}},
      {"airport keys that are Windows device names, in any letter case",
       {LegRecord({.airport = "COM1", .fix = "ALPHA"}),
        LegRecord({.airport = "lpt9", .fix = "ALPHA"}),
        LegRecord({.airport = "COM0", .fix = "ALPHA"}),
        LegRecord({.airport = "CON1", .fix = "ALPHA"})},
       {"1: the airport key COM1 is a device name on Windows, which no source file can be named",
        "2: the airport key lpt9 is a device name on Windows, which no source file can be named",
        "3: the airport key COM0 is a device name on Windows, which no source file can be named"}},
      {"two keys that are one but for letter case, at the second one's first leg",
       {LegRecord({.airport = "KXYZ", .fix = "ALPHA"}),
        LegRecord({.airport = "kAbc", .fix = "ALPHA"}),
        LegRecord({.airport = "kxyz", .fix = "ALPHA"}),
        LegRecord({.airport = "KABC", .fix = "ALPHA"})},
       {"3: the airport key kxyz is KXYZ (line 1) but for letter case; their source files would "
        "be one",
        "4: the airport key KABC is kAbc (line 2) but for letter case; their source files would "
        "be one"}},
      {"a '|' in a name that a line holds",
       {LegRecord({.procedure = "AB|C1", .fix = "ALPHA"}),
        LegRecord({.route_type = '3', .transition = "T|1", .fix = "ALPHA"}),
        LegRecord({.fix = "A|PHA"}), FixRecord({.identifier = "A|PHA"})},
       {"1: the SID name \"AB|C1\" holds a '|'",
        "2: the transition name \"T|1\" of the SID PROC1 holds a '|'",
        "3: the leg's fix A|PHA " + ea + " holds a '|', which a source line cannot carry"}},
      {"every problem of a file, in order of their lines",
       {Sid('4', "RW09B", "ALPHA", "IF"), Sid('2', "", "NOFIX"),
        LegRecord({.airport = "COM2", .fix = "ALPHA"})},
       {"1: the runway transition RW09B of the SID PROC1 of KXYZ stands for the runways 09L, "
        "09C or 09R, and KXYZ has no runway record of any of them",
        "2: the leg's fix NOFIX " + ea + " is in no fix record of the file",
        "3: the airport key COM2 is a device name on Windows, which no source file can be "
        "named"}},
  };
  for (const RefusalCase& c : cases) {
    const Arinc424Read read = Read(WithFixes(c.records));
    EXPECT_EQ(read.problems, c.problems) << c.what;
    // Sound airports are withheld too: the file with the device names also holds CON1, which has
    // no problem of its own, and still no airport comes out.
    EXPECT_TRUE(read.airports.empty()) << c.what;
  }
}

// Keys left out are not only the short ones: K-YZ has four characters, but one is neither letter
// nor digit. NOFIX is in no fix record, so reading the legs of 50F would refuse the file.
TEST(Arinc424ReaderTest, ThreeCharacterKeysAreLeftOutWithTheirLegsUnread) {
  const Arinc424Read read = Read(WithFixes({
      LegRecord({.airport = "50F ", .fix = "NOFIX"}),
      LegRecord({.airport = "KXYZ", .fix = "ALPHA"}),
      LegRecord({.airport = "1G3 ", .fix = "ALPHA"}),
      LegRecord({.airport = "50F ", .procedure = "OTHER", .fix = "ALPHA"}),
      LegRecord({.airport = "K-YZ", .fix = "ALPHA"}),
  }));
  EXPECT_EQ(read.problems, std::vector<std::string>());
  // ASSERT ends the test here, as the next line would index an empty vector if no airport had been
  // read.
  ASSERT_EQ(read.airports.size(), 1u);
  EXPECT_EQ(read.airports[0].key, "KXYZ");
  // Each key is listed once, in the order of its first leg, and keeps the trailing blank of its
  // four-column field; 50F has two legs under two procedures but one entry.
  EXPECT_EQ(read.counts.left_out, (std::vector<std::string>{"50F ", "1G3 ", "K-YZ"}));
}

TEST(Arinc424ReaderTest, AirportsAndProceduresInOrderOfTheirFirstLeg) {
  const Arinc424Read read = Read(WithFixes({
      LegRecord({.airport = "KXYZ", .procedure = "ZULU1", .fix = "ALPHA"}),
      LegRecord({.airport = "KABC", .subsection = 'E', .procedure = "ARR1", .fix = "BRAVO"}),
      LegRecord({.airport = "KXYZ", .procedure = "ALFA1", .fix = "BRAVO"}),
      LegRecord({.airport = "KXYZ", .procedure = "ZULU1", .fix = "CHARL"}),
      LegRecord({.airport = "KXYZ", .subsection = 'E', .procedure = "ARR1", .fix = "DELTA"}),
  }));
  ASSERT_EQ(read.problems, std::vector<std::string>());
  // Both airports are indexed below, so a wrong number has to stop the test.
  ASSERT_EQ(read.airports.size(), 2u);
  EXPECT_EQ(read.airports[0].key, "KXYZ");
  // The line is that of the airport's first leg, counted from 1; the refusal of keys that differ
  // only in letter case names such a line.
  EXPECT_EQ(read.airports[0].line, 1u);
  EXPECT_EQ(SourceTextOf(read.airports[0].sid).text,
            P("ZULU1", "ALL") + S("ALPHA") + S("CHARL") + P("ALFA1", "ALL") + S("BRAVO"));
  // ARR1 exists at both airports; DELTA here and BRAVO at KABC show that procedures of one name
  // are kept apart by airport.
  EXPECT_EQ(SourceTextOf(read.airports[0].star).text, P("ARR1", "ALL") + S("DELTA"));
  EXPECT_EQ(read.airports[1].key, "KABC");
  EXPECT_EQ(read.airports[1].line, 2u);
  EXPECT_EQ(SourceTextOf(read.airports[1].star).text, P("ARR1", "ALL") + S("BRAVO"));
}

// One file that mixes everything the counts tell apart, still without a problem, since a refusal
// would spoil the comparison.
TEST(Arinc424ReaderTest, CountsWhatTheSummaryTells) {
  // The header is no leg and no fix record; it must pass without a problem and still count as a
  // record.
  const std::string header = Arinc424Record({{1, "HDR01FAACIFP18"}});
  const Arinc424Read read = Read(WithFixes({
      header,
      Sid('2', "", "ALPHA", "IF"),
      Sid('0', "RW04L", "ALPHA", "IF"),
      Sid('0', "RW04L", "BRAVO"),
      Sid('0', "RW13L", "ALPHA", "IF"),
      Sid('7', "", "ALPHA", "IF"),
      Star('T', "", "ALPHA", "IF"),
      LegRecord({.airport = "50F ", .route_type = '0', .fix = "ALPHA"}),
      LegRecord({.fix = "ALPHA", .record_type = 'T'}),
      FixRecord({.identifier = "ALPHA", .record_type = 'T'}),
      Arinc424Record({{1, "SUSAP KXYZK1FI04L   A"}}),
      Arinc424Record({{1, "SUSAP KXYZK1FI04L   B"}}),
      Arinc424Record({{1, "SUSAP KXYZK1FR22    A"}}),
      Arinc424Record({{1, "SUSAP 50F K1FR22    A"}}),
  }));
  ASSERT_EQ(read.problems, std::vector<std::string>());
  // All records count, whether used, ignored or left out: the 14 listed above, 6 waypoints and 7
  // runways make 27. The sizes are taken from the tables, so only the 14 needs changing when a
  // record is added to the list.
  EXPECT_EQ(read.counts.records, 14u + kWaypoints.size() + std::size(kRunways));
  EXPECT_EQ(read.counts.tailored, 2u);
  EXPECT_EQ(read.counts.airports, 1u);
  EXPECT_EQ(read.counts.left_out, std::vector<std::string>{"50F "});
  // Routes are counted, not legs: type 0 has three legs at KXYZ, two of them of RW04L, which makes
  // 2 with RW13L. The type 0 leg of 50F adds nothing, as that airport is left out.
  EXPECT_EQ(read.counts.ignored_routes, (std::map<char, uint64_t>{{'0', 2}, {'7', 1}, {'T', 1}}));
  // Four approach records went in, so the expected 3 is not simply their number.
  EXPECT_EQ(read.counts.approaches, 3u);
}

// The form of ReadArinc424 with a callback, which is handed the airports one by one instead of
// leaving them in the result.
TEST(Arinc424ReaderTest, HandsEachAirportOverInOrderAndNoneWhenRefused) {
  const auto keys = [](const std::vector<std::string>& records) {
    MemoryTree tree;
    tree.AddFile("f", Arinc424Text(WithFixes(records)));
    std::unique_ptr<File> file = tree.OpenForReading("f");
    std::vector<std::string> taken;
    // The key is copied within the call, so the test does not depend on how long the model lives
    // after it.
    ReadArinc424(*file, [&](AirportModel& airport) { taken.push_back(airport.key); });
    return taken;
  };
  EXPECT_EQ(keys({LegRecord({.airport = "KXYZ", .fix = "ALPHA"}),
                  LegRecord({.airport = "KABC", .fix = "ALPHA"})}),
            (std::vector<std::string>{"KXYZ", "KABC"}));
  // KXYZ comes first and is sound; only KABC has a problem. That KXYZ is not handed over either
  // means that the callback must wait until the whole file is known to be good.
  EXPECT_EQ(keys({LegRecord({.airport = "KXYZ", .fix = "ALPHA"}),
                  LegRecord({.airport = "KABC", .fix = "NOFIX"})}),
            std::vector<std::string>());
}

// What is wrong in the records ends up in the list of problems, but a file that cannot be read is
// an exception, and the reader must not turn it into a refusal or into the end of the file.
TEST(Arinc424ReaderTest, AFailedReadPassesThrough) {
  MemoryPlatform platform;
  platform.AddFile("f", Arinc424Text(WithFixes({Sid('2', "", "ALPHA", "IF")})));
  std::unique_ptr<File> file = platform.OpenForReading("f");
  // Set after the file is added and opened, so that only the reading by ReadArinc424 meets the
  // failure.
  platform.FailOperation(Operation::kRead, 1, 5);
  EXPECT_THROW(ReadArinc424(*file), EInOutError);
}

}  // namespace
}  // namespace sidstar
