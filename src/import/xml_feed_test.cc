// Documents with one long token, imported in memory: what they give, and
// where a problem after or inside the token is placed. How long they take is
// bench/import-token.sh's business.
#include "import/xml_feed.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/memory_import.h"
#include "testing/memory_platform.h"

namespace sidstar {
namespace {

// Longer than many chunks, so a token spans many parse calls.
constexpr size_t kLong = 4 * 1024 * 1024;

const std::string kAirport =
    "<Sid Name=\"ABC1\" Runways=\"09\"><Sid_Waypoint><Name>FIX</Name><Type>Normal</Type>"
    "<Latitude>42.5</Latitude><Longitude>-71.25</Longitude></Sid_Waypoint></Sid>\n</Airport>\n";
const std::string kLines = "P|ABC1|09|\r\nS|FIX|42500000|-071250000|\r\n";

struct SidMade {
  std::string sid;  // out\sid\KXYZ.txt, "(none)" when not made
  std::string err;
};

SidMade Import(const std::string& xml) {
  MemoryPlatform platform;
  const Imported imported = ImportDocument(platform, xml);
  return {platform.FileContent("out\\sid\\KXYZ.txt").value_or("(none)"), imported.err};
}

struct LongTokenCase {
  const char* token;
  std::string xml;
};

TEST(XmlFeedTest, ReadsTheDocumentAroundALongToken) {
  const std::string x(kLong, 'x');
  const LongTokenCase cases[] = {
      {"a comment before the root", std::string("<?xml version=\"1.0\"?>\n<!--") + x +
                                        "-->\n<ProceduresDB>\n<Airport ICAOcode=\"KXYZ\">" +
                                        kAirport + "</ProceduresDB>\n"},
      {"an ignored attribute", std::string("<ProceduresDB>\n<Airport ICAOcode=\"KXYZ\" Note=\"") +
                                   x + "\">" + kAirport + "</ProceduresDB>\n"},
      {"a comment inside a waypoint field",
       std::string("<ProceduresDB><Airport ICAOcode=\"KXYZ\"><Sid Name=\"ABC1\" Runways=\"09\">"
                   "<Sid_Waypoint><Name>F<!--") +
           x +
           "-->IX</Name><Latitude>42.5</Latitude><Longitude>-71.25</Longitude></Sid_Waypoint>"
           "</Sid></Airport></ProceduresDB>"},
      {"a long name of an element ignored",
       std::string("<ProceduresDB><Airport ICAOcode=\"KXYZ\"><") + x + "/>" + kAirport +
           "</ProceduresDB>"},
  };
  for (const LongTokenCase& c : cases) {
    const SidMade imported = Import(c.xml);
    EXPECT_EQ(imported.err, "") << c.token;
    EXPECT_EQ(imported.sid, kLines) << c.token;
  }
}

struct LongTokenProblemCase {
  const char* token;
  std::string xml;
  std::string problem;
};

TEST(XmlFeedTest, PlacesAProblemAfterOrInsideALongToken) {
  // A comment of many lines, so that lines and columns are counted across
  // the parse calls it spans.
  std::string lines;
  for (size_t i = 0; i < kLong / 8; ++i) lines += "comment\n";
  const LongTokenProblemCase cases[] = {
      {"a mismatched tag after a comment of many lines",
       std::string("<ProceduresDB>\n<!--") + lines +
           "-->\n  <Airport ICAOcode=\"KXYZ\"></ProceduresDB>\n",
       std::to_string(kLong / 8 + 3) + ":30: mismatched tag"},
      {"a comment never closed", std::string("<ProceduresDB>\n  <!--") + lines,
       "2:3: unclosed token"},
      {"an attribute value never closed",
       std::string("<ProceduresDB>\n <Airport ICAOcode=\"KXYZ\" Note=\"") + lines,
       "2:2: unclosed token"},
  };
  for (const LongTokenProblemCase& c : cases) {
    const SidMade imported = Import(c.xml);
    EXPECT_TRUE(
        imported.err.starts_with(std::string("xml\\KXYZ.procedures.xml:") + c.problem + "\n"))
        << c.token << ": " << imported.err;
    EXPECT_EQ(imported.sid, "(none)") << c.token;
  }
}

}  // namespace
}  // namespace sidstar
