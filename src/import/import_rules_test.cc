// Every rule of the import, one table of documents each: what the source
// lines become, and what refuses the import with nothing written. In memory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "testing/memory_import.h"
#include "testing/memory_platform.h"
#include "testing/procedure_documents.h"

namespace sidstar {
namespace {

// Holds the in-memory file tree that an import reads from and writes to. GoogleTest builds a new
// fixture for each test, so no files pass from one test to the next; the tests that loop over a
// table replace platform_ themselves for every row.
class ImportRulesTest : public testing::Test {
 protected:
  // Gives "(none)" for a file that does not exist, so that a missing file and an empty one compare
  // differently: an import that left an empty KXYZ.txt behind would fail a row that expects no
  // file.
  std::string Content(const std::string& path) {
    return platform_->FileContent(path).value_or("(none)");
  }
  // A pointer, so that a table test can swap in an empty tree between two rows.
  std::unique_ptr<MemoryPlatform> platform_ = std::make_unique<MemoryPlatform>();
};

// One row: the body of a single airport and the exact text of both files the import should make of
// it.
struct LinesCase {
  const char* rule;
  std::string airport_body;  // inside <Airport ICAOcode="KXYZ">
  std::string sid;           // expected out\sid\KXYZ.txt, "(none)" for no file
  std::string star;
};

// Compares both output files whole, so a line too many, a wrong order or a bare \n fails as surely
// as a wrong field. The order expected is the procedure's own lines for each runway, then each
// transition for each runway: D2 with runways 1,2 and transitions T1,T2 gives D2|1, D2|2, D2.T1|1,
// D2.T1|2, D2.T2|1, D2.T2|2.
TEST_F(ImportRulesTest, MakesTheLinesOfEveryRule) {
  const std::string fix = Waypoint("Sid_Waypoint", "FIX", "1.5", "-2.25");
  // Coordinates are written in millionths of a degree without a point, the latitude padded to
  // eight digits and the longitude to nine, with any minus sign in front: 1.5 becomes 01500000 and
  // -2.25 becomes -002250000.
  const std::string fix_line = "S|FIX|01500000|-002250000|\r\n";
  // In the row of unusable waypoints, (INTC) goes for its parenthesis although it has a position,
  // the name of three spaces is empty once trimmed, and NOPOS goes because both its coordinates
  // are zero, however they are spelled. EQTR stays, since only its latitude is zero. In the row of
  // stars, a waypoint counts only under its own parent: a Star_Waypoint inside a Star_Transition
  // and a Sid_Waypoint inside a Star give no line.
  const LinesCase cases[] = {
      {"runways split at commas, trimmed, empty ones dropped", Sid("A1", " 08L , 08R,, ", fix),
       "P|A1|08L|\r\n" + fix_line + "P|A1|08R|\r\n" + fix_line, "(none)"},
      {"no runway left gives ALL", Sid("A1", " , ", fix) + Sid("B1", "", ""),
       "P|A1|ALL|\r\n" + fix_line + "P|B1|ALL|\r\n", "(none)"},
      {"a procedure without Runways serves ALL", "<Sid Name=\"C\">" + fix + "</Sid>",
       "P|C|ALL|\r\n" + fix_line, "(none)"},
      {"transitions follow, each once for every runway",
       Sid("D2", "1,2",
           fix + "<Sid_Transition Name=\"T1\">" + Waypoint("SidTr_Waypoint", "T", "3", "4") +
               "</Sid_Transition><Sid_Transition Name=\"T2\"></Sid_Transition>"),
       "P|D2|1|\r\n" + fix_line + "P|D2|2|\r\n" + fix_line +
           "P|D2.T1|1|\r\nS|T|03000000|004000000|\r\nP|D2.T1|2|\r\nS|T|03000000|004000000|\r\n"
           "P|D2.T2|1|\r\nP|D2.T2|2|\r\n",
       "(none)"},
      {"unusable waypoints are left out, names trimmed of spaces",
       Sid("E", "9",
           Waypoint("Sid_Waypoint", "(05934)", "0", "0", "ConstHdgtoAlt") +
               Waypoint("Sid_Waypoint", "(INTC)", "39.7", "-104.9", "Intc") +
               Waypoint("Sid_Waypoint", "   ", "1", "1", "Vectors") +
               Waypoint("Sid_Waypoint", "NOPOS", "0.000", "-0", "Normal") +
               Waypoint("Sid_Waypoint", "EQTR", "0", "-0.5") +
               Waypoint("Sid_Waypoint", "GSO  ", "36.0456944", "-79.9763722") +
               "<Sid_Waypoint><Type>Runway</Type><Latitude>1</Latitude>"
               "<Longitude>1</Longitude></Sid_Waypoint>"),
       "P|E|9|\r\nS|EQTR|00000000|-000500000|\r\nS|GSO|36045694|-079976372|\r\n", "(none)"},
      {"stars, their transitions; approaches and others ignored",
       "<Approach Name=\"I08\">" + Waypoint("App_Waypoint", "APP", "1", "1") + "</Approach>" +
           "<Star Name=\"S3\" Runways=\"ALL\">" + Waypoint("Star_Waypoint", "SF", "-1", "2") +
           "<Star_Transition Name=\"X\">" + Waypoint("StarTr_Waypoint", "XF", "5", "6") +
           Waypoint("Star_Waypoint", "NOTHERE", "7", "8") +
           "</Star_Transition><Sid_Waypoint><Name>NO</Name></Sid_Waypoint></Star>" +
           "<Runway Name=\"08\"/>",
       "(none)",
       "P|S3|ALL|\r\nS|SF|-01000000|002000000|\r\nP|S3.X|ALL|\r\nS|XF|05000000|006000000|\r\n"},
      {"a procedure without fixes still has its lines",
       Sid("F", "1", Waypoint("Sid_Waypoint", "(VECTORS)", "0", "0", "Vectors")), "P|F|1|\r\n",
       "(none)"},
      {"an airport of approaches alone writes no file", "<Approach Name=\"R08\"></Approach>",
       "(none)", "(none)"},
  };
  for (const LinesCase& c : cases) {
    // Names the row in each failure message, since all rows share the same assertions.
    SCOPED_TRACE(c.rule);
    // A fresh tree for every row: all rows write to the same two paths, so a KXYZ.txt left by an
    // earlier row would be found where "(none)" is expected.
    platform_ = std::make_unique<MemoryPlatform>();
    const Imported result = ImportDocument(*platform_, Document(Airport("KXYZ", c.airport_body)));
    EXPECT_EQ(result.status, 0) << result.err;
    // A successful import is silent on the error stream, also when it leaves waypoints out.
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(Content("out\\sid\\KXYZ.txt"), c.sid);
    EXPECT_EQ(Content("out\\star\\KXYZ.txt"), c.star);
  }
}

// Checks the whole summary against a small tree that touches each counter at least once, then the
// number of entries in the tree.
TEST_F(ImportRulesTest, SummarisesWhatItReadWroteAndLeftOut) {
  // KAAA has two runways and one usable fix; kbbb has a procedure without runways whose only
  // waypoint has an empty Type. Both airports stand in one document, so files and airports are
  // counted apart.
  platform_->AddFile(
      "xml\\K\\KAAA.procedures.xml",
      Document(Airport("KAAA", Sid("A", "1,2",
                                   Waypoint("Sid_Waypoint", "(1)", "0", "0", "ConstHdgtoAlt") +
                                       Waypoint("Sid_Waypoint", "F", "1", "1"))) +
               Airport("kbbb", "<Approach/><Approach/><Other/>" +
                                   Sid("B", "", Waypoint("Sid_Waypoint", "(V)", "0", "0", "")))));
  // Would be refused as malformed if it were read. The import succeeds and counts two files, so
  // the ending of the name decides what is opened.
  platform_->AddFile("xml\\K\\KGIF.runway_rename.xml", "not even XML");
  // The ending matches in any letter case, and a document directly in xml is found as well as one
  // in a subfolder.
  platform_->AddFile("xml\\KCCC.PROCEDURES.XML",
                     Document(Airport("KCCC", "<Star Name=\"C\"></Star>")));
  const Imported result = ImportXmlFolder(*platform_);
  ASSERT_EQ(result.status, 0) << result.err;
  // The SID lines are four of KAAA (header and point for runway 1, the same for runway 2) and one
  // header of kbbb, so 5. Points count the lines written, so the one fix F gives 2. Waypoints left
  // out are counted once each as read, not once for each runway: (1) under its Type, (V) under "no
  // Type". The three source files are the sid files of KAAA and kbbb and the star file of KCCC; an
  // airport without procedures of a kind gets no file of that kind.
  EXPECT_EQ(result.out,
            "imported into out\n"
            "files read: 2\n"
            "airports: 3\n"
            "source files written: 3 (sid 2, star 1)\n"
            "SID lines: 5\n"
            "STAR lines: 1\n"
            "points: 2\n"
            "waypoints left out: 2 (no Type 1, ConstHdgtoAlt 1)\n"
            "approaches ignored: 2\n"
            "other elements ignored: 1\n");
  EXPECT_EQ(Content("out\\sid\\kbbb.txt"), "P|B|ALL|\r\n");  // the key as written
  EXPECT_EQ(Content("out\\star\\KCCC.txt"), "P|C|ALL|\r\n");
  // The exact size shows that nothing else was made, such as an empty star file for KAAA.
  EXPECT_EQ(platform_->Tree().size(), 11u);  // xml: 5 entries; out, sid, star and 3 files
}

// One row: a document that must be refused, and how the message about it must begin.
struct RefusalCase {
  const char* rule;
  std::string document;
  std::string said;  // after "xml\KXYZ.procedures.xml:"
};

TEST_F(ImportRulesTest, RefusesWhatTheSourceFormatCannotCarryAndWritesNothing) {
  const auto sid = [](const std::string& body) { return Document(Airport("KXYZ", body)); };
  // Makes names of an exact length, to land just past a limit. The header "P|A|" + 98 N + "|" has
  // 4 + 98 + 1 = 103 bytes, one more than the 102 a source line holds. The names of 5000 break
  // that limit too, yet the message expected is that of the 4096 byte limit on a field.
  const auto n = [](size_t count) { return std::string(count, 'N'); };
  const std::string fix = Waypoint("Sid_Waypoint", "FIX", "1", "1");
  // Named differently from `fix` on purpose: an Id and runway that come twice with the same points
  // are no conflict, so equal points would let the row with "A.B" pass the import.
  const std::string in_transition = Waypoint("SidTr_Waypoint", "OTHER", "1", "1");
  // The one point that tips the balance: 256 runways times 256 fixes are 65536 points, exactly the
  // limit, and this STAR makes 65537. It shows that SID and STAR count together, and that the
  // message names the line of the procedure that went past, 263: the SID opens on 5, its fixes
  // fill 6 to 261 and it closes on 262.
  const std::string star_of_one_point =
      "<Star Name=\"S\">" + Waypoint("Star_Waypoint", "F", "1", "1") + "</Star>";
  const std::string laughs =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n"
      "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
      "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n]>\n"
      "<ProceduresDB><Airport ICAOcode=\"KXYZ\"><Sid Name=\"&lol3;\"/></Airport></ProceduresDB>\n";
  // Some rows pin down which check applies. The Latitude "1e5" belongs to a waypoint named (V),
  // which would be left out anyway, so coordinates are checked before names decide. The tab after
  // FIX is refused and not trimmed, as trimming takes spaces alone. A Type is limited in length
  // although no source line holds it. The Longitude of 1 and 90 zeros gains six more as
  // millionths, giving a line of 111 bytes.
  const RefusalCase cases[] = {
      {"a key of three", Document(Airport("KXY", "")),
       "4: ICAOcode \"KXY\" is not four ASCII letters or digits"},
      {"a key of five", Document(Airport("KXYZW", "")), "4: ICAOcode \"KXYZW\" is not four"},
      {"a key with a separator", Document(Airport("K|YZ", "")), "4: ICAOcode \"K|YZ\" is not"},
      {"a key beyond ASCII", Document(Airport("KÉYZ", "")), "4: ICAOcode \"K\\xC3\\x89YZ\""},
      {"no key", Document("<Airport></Airport>"), "4: ICAOcode \"\" is not four"},
      {"a separator in a Name", sid(Sid("A|B", "1", "")), "5: the Name \"A|B\" holds a '|'"},
      {"a control character in a Name", sid(Sid("A&#9;B", "1", "")),
       "5: the Name \"A\\x09B\" holds a control character"},
      {"a byte above 127 in a Name", sid(Sid("AÄ", "1", "")),
       "5: the Name \"A\\xC3\\x84\" holds a byte above 127"},
      {"a separator in a runway", sid(Sid("A", "08,0|8", "")), "5: the runway \"0|8\" holds a '|'"},
      {"a separator in a transition Name", sid(Sid("A", "1", "<Sid_Transition Name=\"T|\"/>")),
       "6: the transition Name \"T|\" holds a '|'"},
      {"a separator in a waypoint Name",
       sid(Sid("A", "1", Waypoint("Sid_Waypoint", "F|X", "1", "1"))),
       "6: the waypoint Name \"F|X\" holds a '|'"},
      {"a control character after a waypoint Name",
       sid(Sid("A", "1", Waypoint("Sid_Waypoint", "FIX&#9;", "1", "1"))),
       "6: the waypoint Name \"FIX\\x09\" holds a control character"},
      {"a Latitude that is no decimal",
       sid(Sid("A", "1", Waypoint("Sid_Waypoint", "(V)", "1e5", "1"))),
       "6: Latitude \"1e5\" is not a decimal number"},
      {"a Longitude that is no decimal",
       sid(Sid("A", "1", Waypoint("Sid_Waypoint", "F", "1", "E 12"))),
       "6: Longitude \"E 12\" is not a decimal number"},
      {"a waypoint without Longitude",
       sid(Sid("A", "1", "<Sid_Waypoint><Name>F</Name><Latitude>1</Latitude></Sid_Waypoint>")),
       "6: a waypoint without Longitude"},
      {"a field too long for any name",
       sid(Sid("A", "1", Waypoint("Sid_Waypoint", std::string(5000, 'N'), "1", "1"))),
       "6: Name is longer than 4096 bytes"},
      {"a procedure Name too long for any name", sid(Sid(n(5000), "1", "")),
       "5: Name is longer than 4096 bytes"},
      {"a Runways too long for any runways", sid(Sid("A", "1," + n(5000), "")),
       "5: Runways is longer than 4096 bytes"},
      {"a transition Name too long for any name", sid(Sid("A", "1", SidTransition(n(5000), ""))),
       "6: Name is longer than 4096 bytes"},
      {"an ICAOcode too long for any key", Document(Airport(n(5000), "")),
       "4: ICAOcode is longer than 4096 bytes"},
      {"a Type too long for any type",
       sid(Sid("A", "1", Waypoint("Sid_Waypoint", "F", "1", "1", n(5000)))),
       "6: Type is longer than 4096 bytes"},
      {"a header line past the bytes a run reads", sid(Sid(n(100), "1", "")),
       "5: the header line \"P|" + n(100) + "|1|\" would be 105 bytes; a source line holds 102\n"},
      {"a runway's header line past them", sid(Sid("A", "1," + n(98), "")),
       "5: the header line \"P|A|" + n(98) + "|\" would be 103 bytes; a source line holds 102\n"},
      {"a transition's header line past them", sid(Sid("A", "1", SidTransition(n(96), ""))),
       "6: the header line \"P|A." + n(96) + "|1|\" would be 103 bytes; a source line holds 102\n"},
      {"a point line past them", sid(Sid("A", "1", Waypoint("Sid_Waypoint", n(95), "1", "1"))),
       "6: the point line \"S|" + n(95) +
           "|01000000|001000000|\" would be 117 bytes; a source "
           "line holds 102\n"},
      {"a coordinate that takes a point line past them",
       sid(Sid("A", "1", Waypoint("Sid_Waypoint", "F", "1", std::string("1").append(90, '0')))),
       "6: the point line \"S|F|01000000|1" + std::string(96, '0') + "|\" would be 111 bytes"},
      {"an '=' in a Name", sid(Sid("A=B", "1", "")), "5: the Name \"A=B\" holds a '='\n"},
      {"a '[' in a runway", sid(Sid("A", "[1", "")), "5: the runway \"[1\" holds a '['\n"},
      {"a ']' in a waypoint Name", sid(Sid("A", "1", Waypoint("Sid_Waypoint", "F]", "1", "1"))),
       "6: the waypoint Name \"F]\" holds a ']'\n"},
      {"a procedure listed twice with other points", sid(Sid("A", "1", fix) + Sid("A", "1", "")),
       "8: the procedure Id \"A\" with runway \"1\" is there already, at line 5, with other "
       "points; which one is meant?\n"},
      {"a transition with the Id of another procedure",
       sid(Sid("A.B", "2,1", fix) + Sid("A", "1", SidTransition("B", in_transition))),
       "9: the procedure Id \"A.B\" with runway \"1\" is there already, at line 5, with other"},
      {"a STAR past the points the check surveys of an airport",
       sid(Sid("A", NumberedRunways(256), Repeated(fix, 256)) + star_of_one_point),
       "263: the airport would have 65537 points, more than the 65536 that sidstar --check "
       "surveys of one\n"},
      {"a key that names a serial port on Windows", Document(Airport("COM1", "")),
       "4: ICAOcode \"COM1\" is a device name on Windows, where sid\\COM1.txt would be the "
       "device, not a file\n"},
      {"a key that names a printer port in any letter case", Document(Airport("lPt0", "")),
       "4: ICAOcode \"lPt0\" is a device name on Windows"},
      {"an element left open", Document(Airport("KXYZ", "<Sid Name=\"A\">")),
       "5:17: mismatched tag"},
      {"no document at all", "", "1:1: no element found"},
      {"an entity never declared", sid(Sid("&bogus;", "", "")), "5:1: undefined entity"},
      {"a DOCTYPE", "<?xml version=\"1.0\"?>\n<!DOCTYPE ProceduresDB>\n<ProceduresDB/>",
       "2: declares a DOCTYPE; documents with a DTD are refused"},
      {"a billion laughs", laughs, "2: declares a DOCTYPE"},
      {"an external entity", "<!DOCTYPE p [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n<p>&x;</p>",
       "1: declares a DOCTYPE"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.rule);
    // Each refusal must be judged on a tree that holds its own document and nothing else.
    platform_ = std::make_unique<MemoryPlatform>();
    platform_->AddFile("xml\\KXYZ.procedures.xml", c.document);
    // Taken after the document is added and before the import, so that the comparison below sees
    // only what the import did.
    const std::vector<std::string> before = platform_->Tree();
    const Imported result = ImportXmlFolder(*platform_);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    // Only the start is compared, because the closing line of the import follows and many rows
    // quote just the telling part of a message. Rows whose text ends in \n fix their message to
    // its last character.
    EXPECT_TRUE(result.err.starts_with("xml\\KXYZ.procedures.xml:" + c.said)) << result.err;
    EXPECT_EQ(platform_->Tree(), before);
  }
}

// A run writes the keys of one region into one file, so keys whose first two
// characters differ in letter case alone would share it.
TEST_F(ImportRulesTest, NamesBothPlacesOfAnAirportOrARegionTwice) {
  // The same key but for letter case, in two folders. The second is reported only as a repeated
  // airport, although its region "kx" also differs from "KX".
  platform_->AddFile("xml\\a\\KXYZ.procedures.xml", Document(Airport("KXYZ", Sid("A", "", ""))));
  platform_->AddFile("xml\\b\\kxyz.procedures.xml", Document(Airport("kxyz", Sid("A", "", ""))));
  platform_->AddFile("xml\\c.procedures.xml",
                     Document(Airport("KABC", "") + "\n" + Airport("KAbc", "")));
  // KXAB shares the region KX with KXYZ and is accepted; kXCD is the one refused. Its message
  // points to KXYZ, the first airport seen with that region, and not to KXAB beside it.
  platform_->AddFile("xml\\d.procedures.xml", Document(Airport("KXAB", "") + Airport("kXCD", "")));
  const std::vector<std::string> before = platform_->Tree();
  const Imported result = ImportXmlFolder(*platform_);
  EXPECT_EQ(result.status, 1);
  // All problems are gathered before the import gives up, so one run names the three of them. The
  // fourth file counts as read although nothing is wrong in it.
  EXPECT_EQ(result.err,
            "xml\\b\\kxyz.procedures.xml:4: airport kxyz is there already, at "
            "xml\\a\\KXYZ.procedures.xml:4\n"
            "xml\\c.procedures.xml:7: airport KAbc is there already, at "
            "xml\\c.procedures.xml:4\n"
            "xml\\d.procedures.xml:6: the region \"kX\" of airport kXCD differs from \"KX\" of "
            "airport KXYZ, at xml\\a\\KXYZ.procedures.xml:4, only in letter case; a run would "
            "write both into one region file\n"
            "import refused: 3 problems in 4 files read; out was not made\n");
  EXPECT_EQ(platform_->Tree(), before);
}

TEST_F(ImportRulesTest, NamesTheFirstTenRefusedFilesAndCountsTheRest) {
  // Thirteen malformed files, K100 to K112: ten are named, K109 being the last, and the three from
  // K110 on are only counted. Each error is at column 9, the name inside the closing tag </a>,
  // which does not match the open <b>.
  for (int i = 0; i < 13; ++i) {
    platform_->AddFile("xml\\K" + std::to_string(100 + i) + ".procedures.xml", "<a><b></a>");
  }
  const Imported result = ImportXmlFolder(*platform_);
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.err.starts_with("xml\\K100.procedures.xml:1:9: mismatched tag\n"))
      << result.err;
  EXPECT_NE(result.err.find("xml\\K109.procedures.xml:1:9"), std::string::npos);
  EXPECT_EQ(result.err.find("xml\\K110"), std::string::npos);
  EXPECT_TRUE(
      result.err.ends_with("and 3 more refusals\nimport refused: 13 problems in 13 "
                           "files read; out was not made\n"))
      << result.err;
  // No output folder is left either, not even an empty one.
  EXPECT_FALSE(platform_->Exists("out"));
}

TEST_F(ImportRulesTest, TakesAnAirportThatIsTheWholeDocument) {
  // The Airport is the root element here, with no ProceduresDB around it.
  const Imported result = ImportDocument(*platform_, Airport("KXYZ", Sid("A", "", "")));
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(Content("out\\sid\\KXYZ.txt"), "P|A|ALL|\r\n");
}

// Nesting far deeper than any document of the format is only deep: the
// parser keeps its own stack, and the import counts the depth it ignores.
TEST_F(ImportRulesTest, TakesDeepNestingInItsStride) {
  // Gives 1.4 million bytes of tags, 200000 levels deep; code that called itself once for each
  // level would risk running out of stack.
  constexpr int kDepth = 200000;
  std::string deep;
  for (int i = 0; i < kDepth; ++i) deep += "<x>";
  for (int i = 0; i < kDepth; ++i) deep += "</x>";
  const Imported result =
      ImportDocument(*platform_, Document(Airport("KXYZ", deep + Sid("A", "", ""))));
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(Content("out\\sid\\KXYZ.txt"), "P|A|ALL|\r\n");
}

}  // namespace
}  // namespace sidstar
