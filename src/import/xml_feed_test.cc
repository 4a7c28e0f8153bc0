// Documents with one long token, read through the feed as the import reads
// them: what they give, and where a problem after or inside the token is
// placed. How long they take is bench/import-token.sh's business.
#include "import/xml_feed.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "import/procedures_xml.h"
#include "testing/memory_platform.h"

namespace sidstar {
namespace {

// Longer than many chunks, so a token spans many parse calls.
constexpr size_t kLong = 4 * 1024 * 1024;

const std::string kAirport =
    "<Sid Name=\"ABC1\" Runways=\"09\"><Sid_Waypoint><Name>FIX</Name><Type>Normal</Type>"
    "<Latitude>42.5</Latitude><Longitude>-71.25</Longitude></Sid_Waypoint></Sid>\n</Airport>\n";
const std::string kLines = "P|ABC1|09|\r\nS|FIX|42500000|-071250000|\r\n";

DocumentRead ReadDocument(const std::string& xml) {
  MemoryPlatform platform;
  platform.AddFile("KXYZ.procedures.xml", xml);
  std::unique_ptr<File> file = platform.OpenForReading("KXYZ.procedures.xml");
  ProceduresXmlReader reader;
  ImportLeftOut left_out;
  return reader.Read(*file, left_out);
}

struct LongTokenCase {
  const char* token;
  std::string xml;
};

TEST(XmlFeedTest, ReadsTheDocumentAroundALongToken) {
  const std::string x(kLong, 'x');
  const LongTokenCase cases[] = {
      {"a comment before the root", "<?xml version=\"1.0\"?>\n<!--" + x +
                                        "-->\n<ProceduresDB>\n<Airport ICAOcode=\"KXYZ\">" +
                                        kAirport + "</ProceduresDB>\n"},
      {"an ignored attribute", "<ProceduresDB>\n<Airport ICAOcode=\"KXYZ\" Note=\"" + x + "\">" +
                                   kAirport + "</ProceduresDB>\n"},
      {"a comment inside a waypoint field",
       "<ProceduresDB><Airport ICAOcode=\"KXYZ\"><Sid Name=\"ABC1\" Runways=\"09\"><Sid_Waypoint>"
       "<Name>F<!--" +
           x +
           "-->IX</Name><Latitude>42.5</Latitude><Longitude>-71.25</Longitude></Sid_Waypoint>"
           "</Sid></Airport></ProceduresDB>"},
      {"a long name of an element ignored",
       "<ProceduresDB><Airport ICAOcode=\"KXYZ\"><" + x + "/>" + kAirport + "</ProceduresDB>"},
  };
  for (const LongTokenCase& c : cases) {
    const DocumentRead read = ReadDocument(c.xml);
    EXPECT_EQ(read.problem, "") << c.token;
    ASSERT_EQ(read.airports.size(), 1u) << c.token;
    EXPECT_EQ(read.airports[0].sid.text, kLines) << c.token;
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
       "<ProceduresDB>\n<!--" + lines + "-->\n  <Airport ICAOcode=\"KXYZ\"></ProceduresDB>\n",
       std::to_string(kLong / 8 + 3) + ":30: mismatched tag"},
      {"a comment never closed", "<ProceduresDB>\n  <!--" + lines, "2:3: unclosed token"},
      {"an attribute value never closed",
       "<ProceduresDB>\n <Airport ICAOcode=\"KXYZ\" Note=\"" + lines, "2:2: unclosed token"},
  };
  for (const LongTokenProblemCase& c : cases) {
    const DocumentRead read = ReadDocument(c.xml);
    EXPECT_EQ(read.problem, c.problem) << c.token;
    EXPECT_TRUE(read.airports.empty()) << c.token;
  }
}

}  // namespace
}  // namespace sidstar
